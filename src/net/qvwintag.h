#pragma once
// Window tags: how a list window learns what the record windows it opened have changed. Each list
// registers a row in WINLIST of the user database under a window tag (1 to 3000) and hands the
// tag to the windows it opens; a closing child marks the row (WINACTION 1) with the tag of the
// record it worked on (the hot tag: 0 no record, -1 deleted); the list reads and clears the mark
// when it is activated again.
//
// Every routine but the second forms of qvSetWINTAG and qvDELWINTAG takes the user folder first
// and opens the database `dbName` there ("CVLUSER.mdb" when empty) in a workspace of its own, and
// closes it before it returns. None throws: a missing row gives the box "Error Finding Tag Number
// for This Wiindow." (qvUnloadWindow: silently), any other failure the box "Error in Function:
// <routine> " with the engine's description; the answer is then 0 (qvGetWINACTION: -1).

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>

// Registers a window: the next tag of the WINTAG counter (a counter outside 1 to 3000 starts again at 1)
// and a WINLIST row (tag, 0, 0), taken in one step no other session of the user can interleave.
// The tag, or 0 after a failure (nothing then written).
std::int16_t qvSetWINTAG(const QString& userPath, const QString& dbName = QString());
// The same through a workspace the window keeps open on its user database (`userDb`, of `ws`),
// so that no session of its own is opened for the one step; `ws` stays open, with nothing written
// after a failure. The caller holds no transaction and no batch of reads of `ws`.
std::int16_t qvSetWINTAG(rt::db::Workspace& ws, rt::db::Database& userDb);

// Notes the record the list shows: HOTTAG := hot tag, WINACTION := 0. 1 when done, else 0.
std::int16_t qvSetHOTTAG(const QString& userPath, std::int16_t winTag, std::int32_t hotTag,
                         const QString& dbName = QString());

// The row's HOTTAG (Null reads as 0); 0 when the row is missing or after a failure.
std::int32_t qvGetHOTTAG(const QString& userPath, std::int16_t winTag, const QString& dbName = QString());

// The row's WINACTION as found (Null reads as 0), set back to 0 when it was 1; -1 when the row is
// missing or after a failure.
std::int16_t qvGetWINACTION(const QString& userPath, std::int16_t winTag, const QString& dbName = QString());

// A child tells its opener it has closed: WINACTION := 1, HOTTAG := hot tag. 1 when done; 0
// without a box when no row has the tag, or after a failure; 0 at once, the user database left
// unopened, for a tag below 1 (a window opened by no list).
std::int16_t qvUnloadWindow(const QString& userPath, std::int16_t winTag, std::int32_t hotTag,
                            const QString& dbName = QString());

// Removes the window's row. 1 when done, else 0.
std::int16_t qvDELWINTAG(const QString& userPath, std::int16_t winTag, const QString& dbName = QString());
// The same through the user database a window kept open (`userDb`), which stays open: no other
// session then writes the file under the pages its workspace keeps. The caller holds no
// transaction of that workspace.
std::int16_t qvDELWINTAG(rt::db::Database& userDb, std::int16_t winTag);
