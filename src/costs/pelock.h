#pragma once
// The period lock word of a job site: kept in PELOCKWORD of the settings row SYSSETTINGS in the
// site's "CVLSYS.mdb", never in clear: the field holds a salted, stretched digest of the word as
// upper-cased ("pbkdf2-sha256$<rounds>$<salt>$<digest>", salt and digest in base 64). Nothing is
// built in: until an administrator sets the word, no period can be locked or unlocked.
//
// Each call opens its own workspace and releases it; an engine failure (no "CVLSYS.mdb", no
// settings table) reaches the caller as rt::db::Error.

#include <QString>

namespace rt::costs {

// True when the site has a lock word.
bool periodLockWordSet(const QString& strDATAPATH);
// True when `typed` (already trimmed and upper-cased as the prompt hands it on) is the site's
// lock word; false when it differs or no word is set.
bool periodLockWordMatches(const QString& strDATAPATH, const QString& typed);
// The administrator's step: stores the digest of `word` upper-cased (an empty word removes it).
void setPeriodLockWord(const QString& strDATAPATH, const QString& word);

}   // namespace rt::costs
