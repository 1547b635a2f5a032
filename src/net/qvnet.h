#pragma once
// The network database "CVLNET.mdb" and what the sessions ask of it: where it lies, who the user
// is and which number the user has, whether the user may run a process, and record locks.
//
// Every routine opens what it needs in a workspace of its own and closes it before it returns; no
// state is kept between calls. Without a network database every check lets the caller proceed:
// access is allowed, no lock is taken, the user number is 0. The location of the network folder
// is the one row of "NETPATH.mdb" in the current (program) folder.
//
// Failure rules, routine by routine:
// - qvNetPath shows its own boxes and answers "ERROR"; it never throws.
// - qvUserName never throws; an error of the user-name seam gives a box and "Guest".
// - qvOK2Access shows its own box for an engine failure and answers False.
// - qvGetUSERTAG, qvLockRecord and qvUnlockRecord let an engine failure of the network database
//   reach the caller as rt::db::Error.

#include <QString>

#include <cstdint>

// The full path of "CVLNET.mdb" in the network folder when the file exists there. Otherwise " "
// when `quiet`, else "ERROR" after the "Cannot Access" box. "ERROR" also when "NETPATH.mdb" is
// missing (after its box, even when quiet) and after any other failure (after the processing
// error box). An empty NETPATH table gains the row "C:\CVLDATA\CVLNET"; a blank folder there is
// replaced for good by the current folder.
QString qvNetPath(bool quiet);

// The login name of the session, cut at a NUL; the empty text when the system gives none.
QString qvUserName();

// The user's number in USERLIST (the name found without regard to letter case). A name not yet
// listed is added with the next number of the NETTAGS counter, in one step that no other session
// can interleave, so two sessions never take one number and one name is never listed twice.
// 0 without a network database ("NETPATH.mdb" missing, or qvNetPath answering "ERROR").
std::int32_t qvGetUSERTAG(const QString& userName);
// The same; the first text is accepted and not used.
std::int32_t qvGetUSERTAG(const QString& unused, const QString& userName);

// True when the user may run the process of access item `code`. True without a network database,
// for a blank user name and when no right is recorded; False for a user or code not listed (with
// the "Access Denied" notice) and for a right that says not allowed (with the notice only when
// `showDenial`). False when "NETPATH.mdb" is missing. Reads only.
bool qvOK2Access(const QString& code, const QString& userName, bool showDenial);

// Before Edit or Delete of a record: False lets the caller proceed (the lock is now this
// session's, or locking is unavailable), True means the record is locked and the caller stops.
// Taking a free record is one step no other session can interleave, so two sessions never both
// take it. A lock held under another name shows the "Record Locked" notice; one held under the
// caller's own name (blanks around it aside, letter case counting) shows a notice first and lets
// the user remove it, in which case the lock passes to this session and the answer is False.
// `dataPath` is accepted and not used.
bool qvLockRecord(std::int32_t recordTag, const QString& tableName, std::int32_t userTag, const QString& userName,
                  std::int32_t session, const QString& dataPath = QString());

// Removes the lock of (table name, record tag), whoever holds it. True when a lock row was
// removed or locking is unavailable; False when the record had no lock. `dataPath` is not used.
bool qvUnlockRecord(std::int32_t recordTag, const QString& tableName, const QString& dataPath = QString());
