#pragma once
// "Rental Agreement Addendum Text": the addendum texts of RGTRAADDENDUM in the job site's
// "CVLRGT.mdb", eight rows at a time in tag order (title, start date, default). Add, Edit, Delete
// and View open the addendum editor (frmRGTRATEXT02) modeless; Edit and Delete first lock the row
// (the editor releases the lock when it closes). The list learns what an editor did through its
// window tag: at the next activation after one closed it re-reads the table and shows the row the
// editor named (the new-row slot for none, the neighbour after a delete, the first row for a tag
// that is gone). Print previews the current text (frmRGTRATEXT03, modal); Set As Default makes the
// current text the only default. A click on a row without a start date only takes the focus.

#include "core/listwindow.h"

#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTRATEXT01 : public ListWindow {
    Q_OBJECT
public:
    frmRGTRATEXT01();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    bool ListKey(int keyCode, int shift) override;
    void OpenRecordWindow(QChar mode) override;
    void PrintList() override;
    QString CellText(int column, rt::db::Recordset& rs) override;

private:
    // Records the hot tag and opens the editor; false (nothing opened) when the tag cannot be recorded.
    bool OpenEditor(const QString& mode, const QString& bookmark);
    void CmdView_Click();
    void cmdSetDefault_Click();
    // RANTAG of the current text, 0 on the new-row slot.
    std::int32_t currentTag();

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblRANTITLE;
    rt::ui::ControlArray<rt::ui::Label> lblRANFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblRANDEFAULT;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdView;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* cmdSetDefault;
    rt::ui::CommandButton* CmdExit;

    std::int16_t intWINTAG = 0;
    std::int32_t lngHOTTAG = 0;
    QString strNextBookmark = QStringLiteral(" ");
    bool bolActivated = false;
};
