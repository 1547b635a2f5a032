#pragma once
// The job-site settings window "Settings for Job Site:": the settings row SYSSETTINGS of the
// site's "CVLSYS.mdb" on five tabs (all modules, labor, materials, equipment, invoicing); the error
// sound every entry window plays; and the buttons that refresh
// every stored job number to the site's width and type, choose the DidEvo download utility's
// folder and choose the site's DidEvo project and site type.
//
// The opener sets strDATAPATH, strZYPPATH and strMODULEID, appends the site's name to the caption,
// shows the window modally and afterwards takes back strZYPPATH and bolDIDEVOXREF.
//
// Update checks everything first (the job-number fields, the chosen sound file), then writes the
// settings the user changed and replaces "CVLMedia\ErrorSound.wav" as one change: a failure shows
// the processing-error box and leaves the row, the sound and the window as they were. The sound and
// group lists take only their own entries. The row is saved through core's RecordBinding, as a
// record window saves (this library sits below the window kinds): another user's change meanwhile
// to any setting the window shows refuses the save ("Changed by Another User", naming the settings
// by their captions), and the window then shows the row as stored with the user's changes kept.
//
// The job-number refresh first looks for job numbers that the new width or type would make equal
// (within one company) and refuses with their list; otherwise it rewrites JOBNO in every table of
// "MAIN.mdb", "CVLBNW.mdb", "CVLRGT.mdb" and (when "YOSK.mdb" is present) "CVLBQY.mdb", each
// database as one transaction, in which its job numbers are read again and judged with the
// others' (a job number another user stored since the check, that the new form would make equal to
// another, refuses in the check's words, nothing of that database written). Cancel or a failure
// leaves the database in hand as it was. The new
// type and width are stored once the first database is rewritten, so windows opened from then on
// write the new form; a second round then takes, database by database in the same way, the rows
// another user stored in the old form meanwhile into a database already rewritten (a number the
// run wrote itself counts there as the job it was, so its new form merges with no other). A job
// number that does not read stops the run: before any change when the check meets it, else with
// nothing of the database in hand changed, the box naming its table, row and field. While it
// writes, only the progress and Cancel respond.

#include "core/recordbinding.h"
#include "core/recordedit.h"
#include "core/refusal.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

namespace rt::ui {
class TabbedDialog;
}

class frmCVLSYS : public rt::ui::Form {
    Q_OBJECT
public:
    frmCVLSYS();

    QString strDATAPATH;          // in: the job-site folder
    QString strZYPPATH;           // in and out: the download utility's folder
    QString strMODULEID;          // in: the module id (not used)
    bool bolDIDEVOXREF = false;   // out: the DidEvo check box, saved or not
    std::int32_t lngPROJTAG = 0;
    int intSITETYPE = 0;
    QString strPROJCODE;
    QString strPROJNAME;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    struct Check {
        const char* field;
        rt::ui::CheckBox* box;
        enum Kind { ZeroOne,
                    Boolean,
                    NonZero } kind;
    };

    void buildAllModules(QWidget* page);
    void buildLabor(QWidget* page);
    void buildMaterials(QWidget* page);
    void buildEquipment(QWidget* page);
    void buildInvoicing(QWidget* page);
    rt::ui::CheckBox* check(const QString& name, const char* field, Check::Kind kind, const QString& caption,
                            const rt::ui::Tw& place, QWidget* container);
    rt::ui::TextBox* textBox(const QString& name, int maxLength, const rt::ui::Tw& place, QWidget* container,
                             bool marksChange);

    void FillWindow();
    // Shows the settings row (positioned) in the window, at the load and after a refused save.
    void showRow(rt::db::Recordset& rs);
    // What follows the boxes: the enabled texts, the DidEvo controls and the project's captions.
    void showState();
    // After a save refused by another user's change: the row as stored now, the changes kept.
    void showAgain();
    void bindFields();
    void ShowDidEvo(bool on);
    void markChanged();
    void SSTab1_Click(int tab);
    void ckbDIDEVOXREF_Click();
    void ckbBNWFORMATPONO_Click();
    void ckbBNWUSEPONOCOUNTER_Click();
    void ckbBNWPRINTPONOTICE_Click();
    void ckbBNWUSECOL2_Click();
    void cmdUpdate_Click();
    void changeErrorSound(const QString& file);
    bool soundFileFound(const QString& file);
    void CmdExit_Click();
    void cmdPlaySound_Click();
    void cmdZYPPATH_Click();
    void cmdPROJCODE_Click();
    void cmdJNRefresh_Click();
    void CheckJobNumberSettings();
    void focusOnTab0(QWidget* control);

    // The job-number refresh.
    void RefreshJobNumbers();
    bool SaveJobNumberSettings();
    // (company, job number in the new form) -> the distinct job numbers stored that become it
    using JobNumbers = QMap<QPair<QString, QString>, QSet<QString>>;
    // Reads the job numbers of every table of `database`, open as `db`, into `numbers`; a row this
    // run rewrote counts with the number it held before. A value that does not read is thrown.
    void ReadJobNumbers(rt::db::Database& db, const QString& database, JobNumbers& numbers);
    // The job numbers of jobNumbers_ that the new form makes equal, as the refusal lists them.
    QStringList JobNumberClashes() const;
    // The refusal naming them: nothing changed, or nothing of `database` (one rewritten before it).
    rt::core::Refusal ClashRefusal(const QStringList& clashes, const QString& database) const;
    // The box of a database that could not be rewritten, the table in hand named.
    rt::core::Refusal RefreshFailure(const QString& database, bool refreshed, const rt::db::Error& e) const;
    bool FindJobNumberCollisions();
    // One database's rewrite, in a transaction of its own; false when it stopped the run (the
    // refusal or failure shown). `refreshed`: one was rewritten before it. `leftOnly`: only rows
    // the first round did not write as they stand now.
    bool RefreshDatabase(const QString& database, bool refreshed, bool leftOnly);
    void RefreshJobNumbersInDB(rt::db::Database& db, const QString& database, bool leftOnly);
    void showProgress(bool on);

    rt::ui::TabbedDialog* SSTab1;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* CmdExit;

    // All modules
    rt::ui::TextBox* txtJOBNOTYPE;
    rt::ui::TextBox* txtJOBNOSIZE;
    rt::ui::CommandButton* cmdJNRefresh;
    rt::ui::ComboBox* cboSelectErrorSound;
    rt::ui::CommandButton* cmdPlaySound;
    rt::ui::CheckBox* ckbDIDEVOXREF;
    rt::ui::CommandButton* cmdZYPPATH;
    rt::ui::CommandButton* cmdPROJCODE;
    rt::ui::Label* lblZYPPATH;
    rt::ui::Label* lblHPROJCODE;
    rt::ui::Label* lblPROJCODE;
    rt::ui::Label* lblPROJNAME;
    rt::ui::Label* lblHSITETYPE;
    rt::ui::Label* lblSITETYPE;
    std::array<rt::ui::Label*, 9> lblNP{};

    // Labor, materials, equipment
    rt::ui::ControlArray<rt::ui::OptionButton> optDTSSTYLE;
    rt::ui::CheckBox* ckbCCERRORCK = nullptr;
    rt::ui::CheckBox* ckbBNWUSECOL2 = nullptr;
    rt::ui::CheckBox* ckbBNWFORMATPONO = nullptr;
    rt::ui::CheckBox* ckbBNWUSEPONOCOUNTER = nullptr;
    rt::ui::CheckBox* ckbBNWPRINTPONOTICE = nullptr;
    rt::ui::CheckBox* ckbRGTETRATESENABLE = nullptr;
    rt::ui::Label* lblBNWCOL2TXT = nullptr;
    rt::ui::TextBox* txtBNWCOL2TXT = nullptr;
    rt::ui::TextBox* txtBNWCOL10TXT = nullptr;
    rt::ui::TextBox* txtBNWCOL11TXT = nullptr;
    rt::ui::TextBox* txtPOLIMIT = nullptr;
    rt::ui::TextBox* txtMCODEDEFAULT = nullptr;
    rt::ui::TextBox* txtRGTETUOM = nullptr;
    rt::ui::CommandButton* cmdUSEDEFAULTS = nullptr;
    rt::ui::ControlArray<rt::ui::OptionButton> optRAMETHOD;

    // Invoicing: levels 1 to 3 of labor, materials and this module, in field order.
    std::array<rt::ui::ComboBox*, 9> cboGroups{};

    QList<Check> checks_;
    // Each visited database's job numbers: as the check read them, and for the database in hand
    // and those before it as read again inside its rewrite.
    QHash<QString, JobNumbers> jobNumbers_;
    // "database|table" -> bookmark -> the job number the run found in that row, and what it wrote.
    struct Written {
        QString was;
        QString now;
    };
    QHash<QString, QHash<QString, Written>> written_;

    // State
    bool bolLoaded = false;
    bool bolChanged = false;
    bool bolValid = false;
    bool bolBusy = false;
    bool bolContinue = false;
    QString strJOBNOTYPE;
    int intJOBNOSIZE = 0;
    int intOldJOBNOSIZE = 0;
    QString strOldJOBNOTYPE;
    int intDTSSTYLE = 1;
    int intRAMETHOD = 1;
    std::array<QString, 9> strGroupLetters;
    QString strERRORSOUND;

    rt::db::Workspace wksCVLSYS;
    rt::db::Database dbCVLSYS;
    rt::db::Recordset rsSYSSETTINGS;
    QString soundFile_;                           // the sound the save copies, with the row
    RecordEdit record_;                           // the settings row's save
    RecordBinding& fields_ = record_.binding();   // the boxes and the settings they show
};
