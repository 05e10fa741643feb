// The texts as the translators wrote them, byte for byte; every table keeps the keys in
// the order of lang.h.
#include "game/services/lang_asia.h"

namespace numhop {

namespace {
// "zh" and "zh_Hans" read the same: both are simplified Chinese.
std::vector<LangText> SimplifiedChineseTexts() {
    // Builds a fresh vector on each call, so the two simplified tables own separate copies, while
    // a text changed here changes in both.
    return {
        {TEXT_NEXT, "下一个"},        {TEXT_MESSAGE, "信息"},   {TEXT_SETTINGS, "设定值"},
        {TEXT_SOUND, "声音"},         {TEXT_VIBRATION, "振动"}, {TEXT_PRIVACY, "隐私政策"},
        {TEXT_WIN, "伟大的！"},       {TEXT_CATEGORY1, "皮肤"}, {TEXT_CATEGORY2, "帽子"},
        {TEXT_CATEGORY3, "装饰风格"},
    };
}
}  // namespace

// The text is stored in reading order, first letter first, and right-to-left display is left to
// whatever draws it. In "عظيم!" the exclamation mark is therefore the last byte.
Arabic::Arabic()
    : Lang({
          {TEXT_NEXT, "التالي"},
          {TEXT_MESSAGE, "رسالة"},
          {TEXT_SETTINGS, "إعدادات"},
          {TEXT_SOUND, "صوت"},
          {TEXT_VIBRATION, "اهتزاز"},
          {TEXT_PRIVACY, "سياسة الخصوصية"},
          {TEXT_WIN, "عظيم!"},
          {TEXT_CATEGORY1, "جلود"},
          {TEXT_CATEGORY2, "قبعة"},
          {TEXT_CATEGORY3, "ديكور"},
      }) {}

// Takes its pairs from the shared list; to give this table a text of its own, it first needs a
// separate list.
Chinese::Chinese() : Lang(SimplifiedChineseTexts()) {}

// Every text here is plain ASCII, so bytes and characters count the same: "Suara" is 5 of each.
Indonesian::Indonesian()
    : Lang({
          {TEXT_NEXT, "Lanjut"},
          {TEXT_MESSAGE, "Pesan"},
          {TEXT_SETTINGS, "Pengaturan"},
          {TEXT_SOUND, "Suara"},
          {TEXT_VIBRATION, "Getaran"},
          {TEXT_PRIVACY, "Kebijakan pribadi"},
          {TEXT_WIN, "BAGUS!"},
          {TEXT_CATEGORY1, "Kulit"},
          {TEXT_CATEGORY2, "Topi"},
          {TEXT_CATEGORY3, "Dekorasi"},
      }) {}

// "すごい！" ends in the full-width exclamation mark, not the ASCII one; at three bytes a character it
// is 12 bytes long.
Japanese::Japanese()
    : Lang({
          {TEXT_NEXT, "次"},
          {TEXT_MESSAGE, "メッセージ"},
          {TEXT_SETTINGS, "設定"},
          {TEXT_SOUND, "音"},
          {TEXT_VIBRATION, "振動"},
          {TEXT_PRIVACY, "個人情報保護方針"},
          {TEXT_WIN, "すごい！"},
          {TEXT_CATEGORY1, "スキン"},
          {TEXT_CATEGORY2, "帽子"},
          {TEXT_CATEGORY3, "装飾"},
      }) {}

// Each Hangul syllable takes three bytes, so "다음" is 2 characters but 6 bytes.
Korean::Korean()
    : Lang({
          {TEXT_NEXT, "다음"},
          {TEXT_MESSAGE, "메시지"},
          {TEXT_SETTINGS, "설정"},
          {TEXT_SOUND, "소리"},
          {TEXT_VIBRATION, "진동"},
          {TEXT_PRIVACY, "개인 정보 정책"},
          {TEXT_WIN, "큰!"},
          {TEXT_CATEGORY1, "스킨"},
          {TEXT_CATEGORY2, "모자"},
          {TEXT_CATEGORY3, "장식"},
      }) {}

// Some vowel and tone signs are code points of their own, drawn above or below a consonant:
// "เสียง" is 5 code points and 15 bytes. Cutting a text at a fixed length could part a sign from
// its letter.
Thai::Thai()
    : Lang({
          {TEXT_NEXT, "ต่อไป"},
          {TEXT_MESSAGE, "ข้อความ"},
          {TEXT_SETTINGS, "การตั้งค่า"},
          {TEXT_SOUND, "เสียง"},
          {TEXT_VIBRATION, "การสั่นสะเทือน"},
          {TEXT_PRIVACY, "นโยบายความเป็นส่วนตัว"},
          {TEXT_WIN, "สุดยอด!"},
          {TEXT_CATEGORY1, "สกิน"},
          {TEXT_CATEGORY2, "หมวก"},
          {TEXT_CATEGORY3, "การตกแต่ง"},
      }) {}

// Turkish tells dotted İ from dotless ı, as in "İleti" and "Dış görünümler", so a general case
// conversion could change the spelling of "HARİKA!".
Turkish::Turkish()
    : Lang({
          {TEXT_NEXT, "Sonraki"},
          {TEXT_MESSAGE, "İleti"},
          {TEXT_SETTINGS, "Ayarlar"},
          {TEXT_SOUND, "Ses"},
          {TEXT_VIBRATION, "Titreşim"},
          {TEXT_PRIVACY, "Gizlilik Politikası"},
          {TEXT_WIN, "HARİKA!"},
          {TEXT_CATEGORY1, "Dış görünümler"},
          {TEXT_CATEGORY2, "Şapka"},
          {TEXT_CATEGORY3, "Dekor"},
      }) {}

// A vowel can carry two marks at once, as in "Kế tiếp", so the font needs the Vietnamese letters
// too.
Vietnamese::Vietnamese()
    : Lang({
          {TEXT_NEXT, "Kế tiếp"},
          {TEXT_MESSAGE, "Thông điệp"},
          {TEXT_SETTINGS, "Cài đặt"},
          {TEXT_SOUND, "Âm thanh"},
          {TEXT_VIBRATION, "Rung động"},
          {TEXT_PRIVACY, "Chính sách bảo mật"},
          {TEXT_WIN, "TUYỆT QUÁ!"},
          {TEXT_CATEGORY1, "Da"},
          {TEXT_CATEGORY2, "Mũ"},
          {TEXT_CATEGORY3, "Trang trí"},
      }) {}

// Equal in content to Chinese but held as its own copy, so neither object depends on the other's
// lifetime.
ChineseSimplified::ChineseSimplified() : Lang(SimplifiedChineseTexts()) {}

// Only "信息" and "帽子" match the simplified table; the other texts differ in at least one character,
// as "下一個" does from "下一个".
ChineseTraditional::ChineseTraditional()
    : Lang({
          {TEXT_NEXT, "下一個"},
          {TEXT_MESSAGE, "信息"},
          {TEXT_SETTINGS, "設定值"},
          {TEXT_SOUND, "聲音"},
          {TEXT_VIBRATION, "振動"},
          {TEXT_PRIVACY, "隱私政策"},
          {TEXT_WIN, "偉大的！"},
          {TEXT_CATEGORY1, "皮膚"},
          {TEXT_CATEGORY2, "帽子"},
          {TEXT_CATEGORY3, "裝飾風格"},
      }) {}

}  // namespace numhop
