// A read scope ends before a box or a yield, and before a settings row is written through its
// workspace: what follows reads and writes as outside it.

#include "core/cvlfunctions.h"
#include "core/readscope.h"
#include "core_fixture.h"

using namespace coretest;

namespace {

class ReadScopeTest : public FolderTest {};

TEST_F(ReadScopeTest, ABoxAYieldOrASettingsWriteEndsItFirst)
{
    Database user = makeDatabase(QStringLiteral("CVLUSER.mdb"), QStringLiteral("CVLUSER"), {QStringLiteral("RGTSETTINGS")});
    Recordset rs = user.openRecordset(QStringLiteral("RGTSETTINGS"));
    cvlSaveRGTSetting(rs, 1, QStringLiteral("CONOPAIR"), Value::integer(1));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(path(QStringLiteral("CVLUSER.mdb"))).openRecordset(QStringLiteral("RGTSETTINGS"));

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"box", [] { rt::ui::MsgBox(QStringLiteral("Stop")); }},
        {"yield", [] { rt::ui::doEvents(); }},
        {"settings row added", [&] { cvlGetRGTSetting(rs, 2, QStringLiteral("CONOPAIR")); }},
        {"setting changed", [&] { cvlSaveRGTSetting(rs, 1, QStringLiteral("CONOPAIR"), Value::integer(5)); }},
    };
    int n = 0;
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        const ReadScope scope(ws);
        cvlGetRGTSetting(rs, 1, QStringLiteral("JOBNOPAIR"));
        ASSERT_TRUE(ws.inTransaction());
        act();
        EXPECT_FALSE(ws.inTransaction());
        // Another user's commit shows at the next read, and what was written shows to them.
        const QString job = QString::number(++n).rightJustified(4);
        cvlSaveRGTSetting(theirs, 1, QStringLiteral("JOBNOPAIR"), Value(job));
        EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("JOBNOPAIR")), Value(job));
        EXPECT_FALSE(ws.inTransaction());
    }
    theirs.setIndex(QStringLiteral("RGTSETTINGS"));
    theirs.seek(QStringLiteral("="), {Value(2)});
    EXPECT_FALSE(theirs.noMatch());
    EXPECT_EQ(cvlGetRGTSetting(theirs, 1, QStringLiteral("CONOPAIR")), Value::integer(5));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].text, "Stop");
    other.close();
}

}  // namespace
