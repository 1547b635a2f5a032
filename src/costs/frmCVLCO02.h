#pragma once
// "Company Information": one company of COLIST in the job site's "MAIN.mdb", added, changed,
// deleted or viewed. Opened modeless by the company list, which passes the mode, the row and its
// own window tag; when the window closes it tells the list which company to show (the hot tag:
// the number written or last typed, -1 after a delete).
//
// The record is the record window's (kinds/recordwindow.h): Update writes only the boxes changed
// since the load; another user's change meanwhile to any field the window shows refuses the save
// with its box, naming the boxes by their labels, and the window then shows the company as stored
// with the typing kept; a company deleted meanwhile refuses it too, the window left open with the
// typing. A company another user deleted before a Delete is told as such and taken as deleted.
//
// A company that has jobs can be neither renumbered nor deleted; no other table is touched. A
// stored logo that cannot be shown is passed over at load, so the company stays usable; Update
// still names the missing file.

#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace rt::ui {
class MaskedEdit;
class bwErrorBox;
}   // namespace rt::ui

class frmCVLCO02 : public rt::ui::Form {
    Q_OBJECT
public:
    frmCVLCO02();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUpdateMode;   // "A", "E", "D" or "V"
    QString strCOBookmark = QStringLiteral(" ");
    std::int16_t intCONO = 0;     // in: the row's number; out: the hot tag for the list
    std::int16_t intWINTAG = 0;   // the opening list's window tag

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    enum Field { kCONO = 1,
                 kCONAME = 2,
                 kLOGO = 3 };
    // Each check answers its message, empty when the field is valid (and then clears its shown one).
    QString CheckCONO();
    QString CheckCONAME();
    QString CheckLOGOFILENAME();
    void clearIfValid(const QString& message, QWidget* field, int number);
    void fieldGotFocus(QWidget* field);
    void CmdUpdate_Click();
    bool checkUpdate();
    bool mayDelete();
    // Jobs of the company refuse its delete, and its renumbering (the jobs of the number it had):
    // before the question and again inside the write. A failure to read is thrown.
    std::optional<rt::core::Refusal> jobsRefusal();
    // Inside the write: the jobs, and a save's number.
    std::optional<rt::core::Refusal> heldRefusal(rt::db::Recordset& rs);
    void deleteCompany();
    QWidget* fieldControl(int number) const;
    bool companyHasJobs(std::int16_t cono);
    void ChooseLogoFile();
    void CmdCancel_Click();
    QString mediaPath(const QString& name) const;

    rt::ui::TextBox* txtCONO;
    rt::ui::TextBox* txtCONAME;
    rt::ui::TextBox* txtADDRESS1;
    rt::ui::TextBox* txtADDRESS2;
    rt::ui::TextBox* txtCITY;
    rt::ui::MaskedEdit* mebSTATE;
    rt::ui::TextBox* txtZIP;
    rt::ui::TextBox* txtPLUS4;
    rt::ui::MaskedEdit* mebVOICE;
    rt::ui::MaskedEdit* mebFAX;
    rt::ui::TextBox* txtINFOLINE1;
    rt::ui::TextBox* txtINFOLINE2;
    rt::ui::TextBox* txtLOGOFILENAME;
    rt::ui::CommandButton* cmdSearchIMAGENAME;
    rt::ui::PictureBox* imgLOGOFILENAME;
    rt::ui::TextBox* txtCOCSTEXT;
    rt::ui::TextBox* txtCLCSTEXT;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* CmdUpdate;
    rt::ui::CommandButton* CmdCancel;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    bool bolLoaded = false;
    rt::kinds::RecordWindow record_;
    std::int16_t intOpenedCONO = 0;
    int lngNormalColor = 0;
};
