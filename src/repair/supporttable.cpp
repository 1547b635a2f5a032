/*
 * Keeps the table and index names a derived window passes in, places its six command buttons, and
 * opens and closes the list with the form.
 */
#include "repair/supporttable.h"

using namespace rt::ui;

SupportTable::SupportTable(const QString& name, const QString& table, const QString& index)
    : ListWindow(name), table_(table), index_(index)
{
    setReloadOnActivate(true);
    setLastRecordAboveEndRow(true);
}

void SupportTable::addTableCommands(int top, const std::array<int, 6>& lefts, const std::array<int, 6>& widths)
{
    const char* const names[] = {"cmdAdd", "cmdEdit", "cmdDelete", "cmdPrint", "cmdUpdate", "cmdExit"};
    const char* const captions[] = {"&Add", "&Edit", "&Delete", "&Print", "&Update", "E&xit"};
    std::array<CommandButton*, 6> b{};
    for (int i = 0; i < 6; ++i)
        b[i] = addButton(QString::fromLatin1(names[i]), {lefts[i], top, widths[i], 350},
                         QString::fromLatin1(captions[i]));
    // Form_Load() hands this button to LoadListWindow(), so the buttons must be added before the
    // form loads; until then it is null.
    cmdExit = b[5];
    setCommands(b[0], b[1], b[2], b[3], b[4], b[5]);
}

void SupportTable::Form_Load()
{
    // strDATAPATH has to be set before this runs.
    LoadListWindow(QStringLiteral("wksCVLRGT"), strDATAPATH + QStringLiteral("\\CVLRGT.MDB"), table_, index_, cmdExit);
}

void SupportTable::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
}
