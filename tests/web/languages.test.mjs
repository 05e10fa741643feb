// A browser set to Arabic, Japanese or traditional Chinese gets the game in that language,
// every glyph drawn; the page fetches the CJK face of the player's language, and only it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import { ROOT, WEB_DIR, withPage } from "./browser.mjs";

// The fonts the build packed into numhop.data (the web build's NUMHOP_WEB_FONTS).
const FONTS = path.resolve(process.env.NUMHOP_WEB_FONTS || path.join(WEB_DIR, "../web-fonts"));
const SUBSET_FONTS = path.join(ROOT, "scripts/web/subset_fonts.py");

/** The characters of `texts` that the face the game draws them with lacks ("" when none). */
function missingGlyphs(code, texts) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `numhop-web-texts-${process.pid}-`));
  try {
    const file = path.join(dir, "texts.tsv");
    fs.writeFileSync(file, texts.map((text) => `${code}\t${text}`).join("\n") + "\n");
    execFileSync("/usr/bin/python3", [SUBSET_FONTS, "check", "--texts", file, "--fonts", FONTS],
                 { stdio: ["ignore", "ignore", "pipe"] });
    return "";
  } catch (error) {
    return String(error.stderr || error.message);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

for (const { lang, code, next, win, face } of [
  { lang: "ar-EG,ar", code: "ar", next: "التالي", win: "عظيم!" },
  { lang: "ja-JP,ja", code: "ja", next: "次", win: "すごい！", face: "NotoSansCJK-JP.otf" },
  { lang: "zh-TW,zh", code: "zh_Hant", next: "下一個", win: "偉大的！", face: "NotoSansCJK-TC.otf" },
]) {
  test(`a browser in ${code} shows the game's ${code} texts with every glyph`, async () => {
    await withPage({ lang, log: true }, async (tab, server) => {
      await tab.navigate(server.url + "?seed=7");
      const report = await tab.waitForBoard();
      assert.equal(report.game.gameLang, code);
      const faces = server.answers.filter((a) => a.path.startsWith("/fonts/")).map((a) => a.path);
      assert.deepEqual(faces, face ? ["/fonts/" + face] : []);
      assert.deepEqual(report.log.filter((line) => /font/.test(line)), []);
      const texts = new Map();
      for (const object of report.objects)
        if (typeof object.text === "string" && object.text !== "") texts.set(object.name, object.text);
      assert.equal(texts.get("TextNext"), next);
      assert.equal(texts.get("TextWin"), win);
      assert.ok(texts.size > 10, `only ${texts.size} labels`);
      assert.ok(fs.existsSync(path.join(FONTS, "NotoSans-Regular.ttf")), `no fonts in ${FONTS}`);
      assert.equal(missingGlyphs(code, [...texts.values()]), "");
      // The build's own look-up, where it has one: what its text layer would draw as boxes.
      const own = await tab.evaluate(`(() => {
        if (!Module._numhop_missing_glyphs) return null;
        const texts = ${JSON.stringify([...texts.values()])};
        return texts.map((t) => Module.ccall("numhop_missing_glyphs", "string",
                                             ["string", "string"], [t, "${code}"])).join("");
      })()`);
      if (own !== null) assert.equal(own, "");
    });
  });
}
