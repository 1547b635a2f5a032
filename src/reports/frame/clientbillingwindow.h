#pragma once
// The frame of the billing summaries for client invoicing: a summary window over a company, a job
// and a range of dates (each date taken to its period ending), printed landscape on legal paper,
// with the shared "Create Spreadsheet?" choice (RGTEBS07MAKEEXCEL) and the note that only
// reimbursable cost codes are processed. A window adds its own controls and checks and runs one
// of the ClientBilling forms (clientBilling()); the workbook is saved after the document has
// ended. The rate questions' silencing lasts as long as the window.

#include "reports/frame/clientbilling.h"
#include "reports/frame/summarywindow.h"

class ClientBillingWindow : public SummaryWindow {
    Q_OBJECT
protected:
    // `workbook`: the file name of the window's workbook in the user folder.
    ClientBillingWindow(const QString& name, const QString& workTable, const QString& workbook,
                        QWidget* parent = nullptr);

    // Places the workbook choice and the note (the selector is at the window's top).
    void addChoiceAndNote(int workbookLeft, int workbookTop, const rt::ui::Tw& note);

    void Report_Load() override;
    void Report_Unload() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    // The company and job names ("Company Not Found", "Cannot Find Job Number " and the job
    // number) and the job's groups; false when the job was not found.
    void ReadJob() override { readClientJob(); }
    bool readClientJob();
    void ReadSettings() override;
    // The period endings of the dates; a date without one is refused in a box titled "Error".
    bool CheckSelection() override;
    void SaveSettings() override;
    bool ReadsUnitOfMeasure() const override { return true; }
    void AfterDocument() override;
    void Report_AfterResize() override;

    rt::reports::ClientSources clientSources();
    rt::reports::ClientSelection clientSelection() const;
    rt::reports::ClientBilling& clientBilling();

    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    rt::ui::Label* lblNote = nullptr;
    rt::db::Recordset rsRATECODES;
    bool bolWarningsOff = false;

private:
    QString workbook_;
    std::unique_ptr<rt::reports::ClientBilling> billing_;
};
