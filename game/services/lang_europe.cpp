// The texts as the translators wrote them, byte for byte; every table keeps the keys in
// the order of lang.h.
#include "game/services/lang_europe.h"

namespace numhop {

// The pairs pass through Lang's constructor into its const vector, so a table cannot change once
// built. A new key needs a pair in every table that I18N::Get may search for it, because a key
// that is absent trips the assertion, while an empty text only yields the "Translation missing
// for" message.
English::English()
    : Lang({
          {TEXT_NEXT, "Next"},
          {TEXT_MESSAGE, "Message"},
          {TEXT_SETTINGS, "Settings"},
          {TEXT_SOUND, "Sound"},
          {TEXT_VIBRATION, "Vibration"},
          {TEXT_PRIVACY, "Privacy Policy"},
          {TEXT_WIN, "GREAT!"},
          {TEXT_CATEGORY1, "Skins"},
          {TEXT_CATEGORY2, "Hat"},
          {TEXT_CATEGORY3, "Decor"},
      }) {}

// Accents stay on capitals too, as in "GÉNIAL!". "Vibration" and "Skins" are spelled as in
// English, so equal texts in two tables do not mean a missing entry.
French::French()
    : Lang({
          {TEXT_NEXT, "Suivant"},
          {TEXT_MESSAGE, "Un message"},
          {TEXT_SETTINGS, "Paramètres"},
          {TEXT_SOUND, "Sonner"},
          {TEXT_VIBRATION, "Vibration"},
          {TEXT_PRIVACY, "Politique de confidentialité"},
          {TEXT_WIN, "GÉNIAL!"},
          {TEXT_CATEGORY1, "Skins"},
          {TEXT_CATEGORY2, "Chapeau"},
          {TEXT_CATEGORY3, "Décor"},
      }) {}

// Cyrillic letters take two bytes each in UTF-8: "Звук" is 4 letters and 8 bytes. Settings, sound,
// vibration and decor read the same as in the Russian table.
Bulgarian::Bulgarian()
    : Lang({
          {TEXT_NEXT, "Следващия"},
          {TEXT_MESSAGE, "Съобщение"},
          {TEXT_SETTINGS, "Настройки"},
          {TEXT_SOUND, "Звук"},
          {TEXT_VIBRATION, "Вибрация"},
          {TEXT_PRIVACY, "Политика за поверителност"},
          {TEXT_WIN, "СТРАХОТЕН!"},
          {TEXT_CATEGORY1, "Кожи"},
          {TEXT_CATEGORY2, "Шапка"},
          {TEXT_CATEGORY3, "Декор"},
      }) {}

// "další" begins in lower case, and Find returns it just so: neither Find nor Get adjusts
// capitals, so a label shows the case written here.
Czech::Czech()
    : Lang({
          {TEXT_NEXT, "další"},
          {TEXT_MESSAGE, "Zpráva"},
          {TEXT_SETTINGS, "Nastavení"},
          {TEXT_SOUND, "Zvuk"},
          {TEXT_VIBRATION, "Vibrace"},
          {TEXT_PRIVACY, "Zásady ochrany osobních údajů"},
          {TEXT_WIN, "SKVĚLÝ!"},
          {TEXT_CATEGORY1, "Kůže"},
          {TEXT_CATEGORY2, "Čepice"},
          {TEXT_CATEGORY3, "Výzdoba"},
      }) {}

// "Næste" is the only text here with a letter outside ASCII; "Hat" is spelled as in English.
Danish::Danish()
    : Lang({
          {TEXT_NEXT, "Næste"},
          {TEXT_MESSAGE, "Besked"},
          {TEXT_SETTINGS, "Indstillinger"},
          {TEXT_SOUND, "Lyd"},
          {TEXT_VIBRATION, "Vibrationer"},
          {TEXT_PRIVACY, "Fortrolighedspolitik"},
          {TEXT_WIN, "STORE!"},
          {TEXT_CATEGORY1, "Skind"},
          {TEXT_CATEGORY2, "Hat"},
          {TEXT_CATEGORY3, "Indretning"},
      }) {}

// All ten texts are plain ASCII. "SUPER GOED!" is two words, so the win label has to have room for
// the space or wrap there.
Dutch::Dutch()
    : Lang({
          {TEXT_NEXT, "De volgende"},
          {TEXT_MESSAGE, "Bericht"},
          {TEXT_SETTINGS, "Instellingen"},
          {TEXT_SOUND, "Geluid"},
          {TEXT_VIBRATION, "Trillingen"},
          {TEXT_PRIVACY, "Privacybeleid"},
          {TEXT_WIN, "SUPER GOED!"},
          {TEXT_CATEGORY1, "Huiden"},
          {TEXT_CATEGORY2, "Hoed"},
          {TEXT_CATEGORY3, "Decor"},
      }) {}

// Three texts, "Järgmine", "Sõnum" and "Müts", hold letters outside ASCII, so their byte length is
// greater than their letter count.
Estonian::Estonian()
    : Lang({
          {TEXT_NEXT, "Järgmine"},
          {TEXT_MESSAGE, "Sõnum"},
          {TEXT_SETTINGS, "Seaded"},
          {TEXT_SOUND, "Heli"},
          {TEXT_VIBRATION, "Vibratsioon"},
          {TEXT_PRIVACY, "Privaatsuspoliitika"},
          {TEXT_WIN, "TORE!"},
          {TEXT_CATEGORY1, "Nahad"},
          {TEXT_CATEGORY2, "Müts"},
          {TEXT_CATEGORY3, "Sisustus"},
      }) {}

// "die Einstellungen" carries its article and a small first letter, and is returned exactly so.
// The privacy text is the longest at 24 characters, which matters when sizing its label.
German::German()
    : Lang({
          {TEXT_NEXT, "Nächster"},
          {TEXT_MESSAGE, "Botschaft"},
          {TEXT_SETTINGS, "die Einstellungen"},
          {TEXT_SOUND, "Klang"},
          {TEXT_VIBRATION, "Vibration"},
          {TEXT_PRIVACY, "Datenschutz-Bestimmungen"},
          {TEXT_WIN, "GROSSARTIG!"},
          {TEXT_CATEGORY1, "Skins"},
          {TEXT_CATEGORY2, "Hut"},
          {TEXT_CATEGORY3, "Dekor"},
      }) {}

// Seven of the ten texts use letters outside ASCII, among them ð and æ, so the label font has to
// contain these for the table to be readable.
Icelandic::Icelandic()
    : Lang({
          {TEXT_NEXT, "Næst"},
          {TEXT_MESSAGE, "Skilaboð"},
          {TEXT_SETTINGS, "Stillingar"},
          {TEXT_SOUND, "Hljóð"},
          {TEXT_VIBRATION, "Titringur"},
          {TEXT_PRIVACY, "Friðhelgisstefna"},
          {TEXT_WIN, "FRÁBÆRT!"},
          {TEXT_CATEGORY1, "Skinn"},
          {TEXT_CATEGORY2, "Húfa"},
          {TEXT_CATEGORY3, "Innrétting"},
      }) {}

// The settings and privacy texts begin in lower case and are passed on unchanged. "politica sulla
// riservatezza" is the longest text here, at 27 characters.
Italian::Italian()
    : Lang({
          {TEXT_NEXT, "Il prossimo"},
          {TEXT_MESSAGE, "Messaggio"},
          {TEXT_SETTINGS, "impostazioni"},
          {TEXT_SOUND, "Suono"},
          {TEXT_VIBRATION, "Vibrazione"},
          {TEXT_PRIVACY, "politica sulla riservatezza"},
          {TEXT_WIN, "GRANDE!"},
          {TEXT_CATEGORY1, "Pelli"},
          {TEXT_CATEGORY2, "Cappello"},
          {TEXT_CATEGORY3, "Decor"},
      }) {}

// Letters with a macron or a cedilla, such as ā and ņ, occur in seven texts; they lie outside
// Latin-1, so a font limited to Western European letters cannot show them.
Latvian::Latvian()
    : Lang({
          {TEXT_NEXT, "Nākamais"},
          {TEXT_MESSAGE, "Ziņojums"},
          {TEXT_SETTINGS, "Iestatījumi"},
          {TEXT_SOUND, "Skaņa"},
          {TEXT_VIBRATION, "Vibrācija"},
          {TEXT_PRIVACY, "Privātuma politika"},
          {TEXT_WIN, "LIELISKI!"},
          {TEXT_CATEGORY1, "Ādas"},
          {TEXT_CATEGORY2, "Cepure"},
          {TEXT_CATEGORY3, "Dekors"},
      }) {}

// "Puiku!" is the one win text among these European tables not written in capitals; the case comes
// from the string alone, as no lookup step converts it.
Lithuanian::Lithuanian()
    : Lang({
          {TEXT_NEXT, "Kitas"},
          {TEXT_MESSAGE, "Pranešimas"},
          {TEXT_SETTINGS, "Nustatymai"},
          {TEXT_SOUND, "Garsas"},
          {TEXT_VIBRATION, "Vibracija"},
          {TEXT_PRIVACY, "Privatumo politika"},
          {TEXT_WIN, "Puiku!"},
          {TEXT_CATEGORY1, "Odos"},
          {TEXT_CATEGORY2, "Kepurė"},
          {TEXT_CATEGORY3, "Dekoras"},
      }) {}

// "Dźwięk" has 6 letters but 8 bytes, since ź and ę take two each; measure such texts in
// characters, not in std::string::size.
Polish::Polish()
    : Lang({
          {TEXT_NEXT, "Kolejny"},
          {TEXT_MESSAGE, "Wiadomość"},
          {TEXT_SETTINGS, "Ustawienia"},
          {TEXT_SOUND, "Dźwięk"},
          {TEXT_VIBRATION, "Wibracja"},
          {TEXT_PRIVACY, "Polityka prywatności"},
          {TEXT_WIN, "WSPANIAŁY!"},
          {TEXT_CATEGORY1, "Skórki"},
          {TEXT_CATEGORY2, "Kapelusz"},
          {TEXT_CATEGORY3, "Dekoracje"},
      }) {}

// "Próximo" differs from the Spanish text for the same key only in its capital, so a comparison
// that ignores case would take the two for equal.
Portuguese::Portuguese()
    : Lang({
          {TEXT_NEXT, "Próximo"},
          {TEXT_MESSAGE, "Mensagem"},
          {TEXT_SETTINGS, "Definições"},
          {TEXT_SOUND, "Som"},
          {TEXT_VIBRATION, "Vibração"},
          {TEXT_PRIVACY, "Política de Privacidade"},
          {TEXT_WIN, "EXCELENTE!"},
          {TEXT_CATEGORY1, "Peles"},
          {TEXT_CATEGORY2, "Chapéu"},
          {TEXT_CATEGORY3, "Decoração"},
      }) {}

// The letters ă and ț lie outside Latin-1 and occur in half of the texts, from "Următorul" to
// "Pălărie", so the font must include them.
Romanian::Romanian()
    : Lang({
          {TEXT_NEXT, "Următorul"},
          {TEXT_MESSAGE, "Mesaj"},
          {TEXT_SETTINGS, "Setări"},
          {TEXT_SOUND, "Sunet"},
          {TEXT_VIBRATION, "Vibrații"},
          {TEXT_PRIVACY, "Politica de confidențialitate"},
          {TEXT_WIN, "GROZAV!"},
          {TEXT_CATEGORY1, "Piei"},
          {TEXT_CATEGORY2, "Pălărie"},
          {TEXT_CATEGORY3, "Decor"},
      }) {}

// The privacy text has 26 letters and a space, which makes 53 bytes at two per Cyrillic letter; a
// limit set in bytes would cut it at about half the expected length.
Russian::Russian()
    : Lang({
          {TEXT_NEXT, "Следующий"},
          {TEXT_MESSAGE, "Сообщение"},
          {TEXT_SETTINGS, "Настройки"},
          {TEXT_SOUND, "Звук"},
          {TEXT_VIBRATION, "Вибрация"},
          {TEXT_PRIVACY, "Политика конфиденциальности"},
          {TEXT_WIN, "БОЛЬШОЙ!"},
          {TEXT_CATEGORY1, "Скины"},
          {TEXT_CATEGORY2, "Шляпа"},
          {TEXT_CATEGORY3, "Декор"},
      }) {}

// Close to the Czech table but not interchangeable with it: "Zvuk" is the same in both, while the
// privacy texts differ only in the endings of their last two words.
Slovak::Slovak()
    : Lang({
          {TEXT_NEXT, "Ďalšie"},
          {TEXT_MESSAGE, "Správa"},
          {TEXT_SETTINGS, "nastavenie"},
          {TEXT_SOUND, "Zvuk"},
          {TEXT_VIBRATION, "Vibrácie"},
          {TEXT_PRIVACY, "Zásady ochrany osobných údajov"},
          {TEXT_WIN, "SKVELÉ!"},
          {TEXT_CATEGORY1, "Kože"},
          {TEXT_CATEGORY2, "Klobúk"},
          {TEXT_CATEGORY3, "Dekor"},
      }) {}

// "¡ESTUPENDO!" opens with the inverted mark, which takes two bytes, so the text is 11 characters
// and 12 bytes. The text for the next button begins in lower case.
Spanish::Spanish()
    : Lang({
          {TEXT_NEXT, "próximo"},
          {TEXT_MESSAGE, "Mensaje"},
          {TEXT_SETTINGS, "Ajustes"},
          {TEXT_SOUND, "Sonido"},
          {TEXT_VIBRATION, "Vibración"},
          {TEXT_PRIVACY, "Política de privacidad"},
          {TEXT_WIN, "¡ESTUPENDO!"},
          {TEXT_CATEGORY1, "Pieles"},
          {TEXT_CATEGORY2, "Sombrero"},
          {TEXT_CATEGORY3, "Decoración"},
      }) {}

// "inställningar" begins in lower case, unlike the other nine texts, and reaches the caller that
// way.
Swedish::Swedish()
    : Lang({
          {TEXT_NEXT, "Nästa"},
          {TEXT_MESSAGE, "Meddelande"},
          {TEXT_SETTINGS, "inställningar"},
          {TEXT_SOUND, "Ljud"},
          {TEXT_VIBRATION, "Vibration"},
          {TEXT_PRIVACY, "Integritetspolicy"},
          {TEXT_WIN, "BRA!"},
          {TEXT_CATEGORY1, "Skinn"},
          {TEXT_CATEGORY2, "Hatt"},
          {TEXT_CATEGORY3, "Dekor"},
      }) {}

// The ő in "Következő" and "Bőrök" is a letter distinct from ö and lies outside Latin-1; "Bőrök"
// holds both, giving 5 letters in 7 bytes.
Hungarian::Hungarian()
    : Lang({
          {TEXT_NEXT, "Következő"},
          {TEXT_MESSAGE, "Üzenet"},
          {TEXT_SETTINGS, "Beállítások"},
          {TEXT_SOUND, "Hang"},
          {TEXT_VIBRATION, "Rezgés"},
          {TEXT_PRIVACY, "Adatvédelmi irányelvek"},
          {TEXT_WIN, "NAGY!"},
          {TEXT_CATEGORY1, "Bőrök"},
          {TEXT_CATEGORY2, "Kalap"},
          {TEXT_CATEGORY3, "Dekor"},
      }) {}

}  // namespace numhop
