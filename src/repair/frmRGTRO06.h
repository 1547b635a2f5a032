#pragma once
// "Search for Text in a Part Number or Inventory Item Description": finds the inventory items of
// "CVLBNW.mdb" whose part number or description holds a typed text, into the user's buffer
// RGTROSEARCH of "CVLUSER.mdb", and lists the buffer sixteen rows at a time. Buffer and search
// text outlive the window: opened again it lists the last results under the last text.
//
// In: the public members, lngHOTISNTAG 0. Out, after the window has closed: lngHOTISNTAG, the item
// taken with "&Transfer" (also Enter in the results, the action button, a second click on the
// cursor row), or 0 after "E&xit". Cancel (or Escape) during a search stops the walk after the
// item it is on and lists what was found so far; the list does not move while a search runs, and
// the window does not close then.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class QProgressBar;

class frmRGTRO06 : public ListWindow {
    Q_OBJECT
public:
    frmRGTRO06();

    QString strDATAPATH, strUSERPATH, strMODULEID;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngHOTISNTAG = 0;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void OpenRecordWindow(QChar mode) override;
    void ExitList() override;

private:
    void cmdBegin_Click();
    void cmdNewSearch_Click();
    void Transfer();
    void ShowResults();
    void ResetList();
    // The rows take no clicks while a search fills the buffer.
    void setRowsLive(bool live);

    rt::ui::ControlArray<rt::ui::Label> lblRowStart, lblDESC, lblPARTNO, lblVENNAME;
    rt::ui::ControlArray<rt::ui::OptionButton> optSearchChoice;
    rt::ui::TextBox* txtSEARCHTEXT;
    rt::ui::CommandButton *cmdBegin, *cmdNewSearch, *cmdTransfer, *cmdExit;
    QProgressBar* ProgressBar1;

    rt::db::Workspace wksBNW, wksUSER;
    rt::db::Database dbBNW, dbUSER;
    rt::db::Recordset rsINVENTORY, rsVENDORS, rsRGTSETTINGS;

    bool bolLoaded = false;
    bool bolSearching = false;
    bool bolContinue = true;
};
