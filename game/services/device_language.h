// The device's language: where it is read from, and the language code it stands for.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace numhop {

/// Gives the device's most preferred locale as the platform names it: "fi_FI", "de",
/// "zh-Hant-TW"; empty when the platform names none.
using DeviceLocaleReader = std::function<std::string()>;

/// The program sets the platform's reader at start-up; tests set their own. Without one
/// (or after null) the device names no language.
void SetDeviceLocaleReader(DeviceLocaleReader reader);
std::string ReadDeviceLocale();

/// The code that I18N::SetLang gets for a device locale, POSIX ("pt_BR.UTF-8",
/// "de_DE@euro") or BCP 47 ("zh-Hant-TW"). A language the device knows but the game has
/// no table for gives its own two-letter code ("fi"), which SetLang turns into English.
/// The device identifies no other language: "C", "POSIX", "" or "sw_KE" give defaultLang.
std::string LanguageCodeOfLocale(std::string_view locale);

}  // namespace numhop
