// The language tables of Europe, one class per language.
#pragma once

#include "game/services/lang.h"

namespace numhop {

/// Registered as "en".
class English : public Lang {
public:
    English();
};

/// Registered as "fr".
class French : public Lang {
public:
    French();
};

/// Registered as "bg".
class Bulgarian : public Lang {
public:
    Bulgarian();
};

/// Registered as "cs".
class Czech : public Lang {
public:
    Czech();
};

/// Registered as "da".
class Danish : public Lang {
public:
    Danish();
};

/// Registered as "nl".
class Dutch : public Lang {
public:
    Dutch();
};

/// Registered as "et".
class Estonian : public Lang {
public:
    Estonian();
};

/// Registered as "de".
class German : public Lang {
public:
    German();
};

/// Registered as "is".
class Icelandic : public Lang {
public:
    Icelandic();
};

/// Registered as "it".
class Italian : public Lang {
public:
    Italian();
};

/// Registered as "lv".
class Latvian : public Lang {
public:
    Latvian();
};

/// Registered as "lt".
class Lithuanian : public Lang {
public:
    Lithuanian();
};

/// Registered as "pl".
class Polish : public Lang {
public:
    Polish();
};

/// Registered as "pt".
class Portuguese : public Lang {
public:
    Portuguese();
};

/// Registered as "ro".
class Romanian : public Lang {
public:
    Romanian();
};

/// Registered as "ru".
class Russian : public Lang {
public:
    Russian();
};

/// Registered as "sk".
class Slovak : public Lang {
public:
    Slovak();
};

/// Registered as "es".
class Spanish : public Lang {
public:
    Spanish();
};

/// Registered as "sv".
class Swedish : public Lang {
public:
    Swedish();
};

/// Registered as "hu".
class Hungarian : public Lang {
public:
    Hungarian();
};

}  // namespace numhop
