// The language tables of Asia and the Arab world, one class per language.
#pragma once

#include "game/services/lang.h"

namespace numhop {

/// Registered as "ar".
class Arabic : public Lang {
public:
    Arabic();
};

/// Registered as "zh".
class Chinese : public Lang {
public:
    Chinese();
};

/// Registered as "id".
class Indonesian : public Lang {
public:
    Indonesian();
};

/// Registered as "ja".
class Japanese : public Lang {
public:
    Japanese();
};

/// Registered as "ko".
class Korean : public Lang {
public:
    Korean();
};

/// Registered as "th".
class Thai : public Lang {
public:
    Thai();
};

/// Registered as "tr".
class Turkish : public Lang {
public:
    Turkish();
};

/// Registered as "vi".
class Vietnamese : public Lang {
public:
    Vietnamese();
};

/// Registered as "zh_Hans".
class ChineseSimplified : public Lang {
public:
    ChineseSimplified();
};

/// Registered as "zh_Hant".
class ChineseTraditional : public Lang {
public:
    ChineseTraditional();
};

}  // namespace numhop
