#pragma once
// "Equipment Usage History by Multiple Job Numbers": the usage lines of every company and job of
// the site's pair list (TJLIST) over a range of period endings, priced at the client hourly rate in
// force on each line's date, printed landscape one row each with totals and written into a new
// database in the user folder, a copy of the user's template "CVLEUH.mdb" named by the user. The
// template's own table is the run's work copy. The system's own database names are refused as
// export names. The export is filled under a name of its own beside the chosen file and takes the
// chosen name only when the run has ended well: an existing export is replaced only by a whole
// new one, and stays as it was after a failure or a stop.

#include "reports/frame/summarywindow.h"

#include <QPrinter>

namespace rt::ui {
class bwCoJobListPERange;
}

class frmRGTEUH01 : public SummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTEUH01(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    bool SelectorValid() override { return true; }   // judged with the file name (CheckSelection)
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    bool CheckSelection() override;
    void SaveSettings() override;
    bool RunSheet() override;
    void AfterDocument() override;

private:
    // Checks and normalises the typed name (".mdb" added when it has none); false after its box.
    bool CheckEUHFNAME();
    // Fills the export database `exportFile` of the user folder from the template's work copy.
    bool MakeHistory(const QString& exportFile);

    rt::ui::bwCoJobListPERange* bwCoJobListPERange1 = nullptr;
    rt::ui::Label* lblHEWHFNAME = nullptr;
    rt::ui::TextBox* txtEUHFNAME = nullptr;
    rt::ui::CommandButton* cmdPrintSetup = nullptr;
    rt::db::Recordset rsTJLIST;
    QString strEUHFNAME;
    QString strTargetPath;
    WorkTableClaim historyClaim_;
    QPrinter printer_;
};
