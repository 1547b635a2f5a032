#pragma once
// The log of the repair-order update utilities, drawn on the window's own report control while
// the run works: a page heading (footer strip, firm line, title, the selection lines, a "Remarks"
// column heading) and one small cell per log line, a new page when a page is full. The window
// previews and prints it as every report window does.

#include "print/reportform.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class UtilityLogReport : public ReportForm {
    Q_OBJECT
public:
    QString strDATAPATH;         // in: the job-site folder
    QString strUSERPATH;         // in: the user folder
    QString strUSERNAME;         // in
    QString strMODULEID;         // in
    std::int32_t lngDBTAG = 0;   // in: the job site's tag

protected:
    using ReportForm::ReportForm;

    // Starts the log of one run: its title and the selection lines under it.
    void BeginLog(const QString& title, const QStringList& selection);
    // Writes one line, the heading first when a page is due.
    void PrintLogLine(const QString& text);
    // The closing line of a run that changed `count` lines.
    void PrintClosingLine(std::int32_t count);

private:
    void PrintLogHeading();

    QString title_;
    QStringList selection_;
    bool newPage_ = true;
    bool pagePrinted_ = false;
    int top_ = 0;
};
