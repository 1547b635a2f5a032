/*
 * Walks the equipment usage lines once and writes into each the tag of the period its date falls
 * in. OpenTables fills the two recordsets that Refresh works on, and CloseTables closes the
 * workspace they were opened through. Refresh calls retagNextRow line by line, with one function
 * that finds the tag and one that shows the progress. Two flags, quit and missed, gather what went
 * wrong and choose the closing report.
 */
#include "frmRGTUTILETREF.h"

#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

frmRGTUTILETREF::frmRGTUTILETREF()
    : RefreshWindow(QStringLiteral("frmRGTUTILETREF"), QStringLiteral("Refresh Equipment Usage Database"),
                    QStringLiteral("This utility will refresh the Equipment Usage Database. "
                                   "Refresh is needed when the table of Period Ending Dates "
                                   "has been modified or anytime the Period Ending tags need "
                                   "to be reassigned and or updated. "),
                    QStringLiteral("CVLRGT.mdb"))
{
}

void frmRGTUTILETREF::OpenTables()
{
    // One workspace for both: a line's tag is written in a transaction that holds the period it found.
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rsETLIST = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB")).openRecordset(QStringLiteral("ETLIST"));
    rsPELIST = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB")).openRecordset(QStringLiteral("PELIST"));
}

void frmRGTUTILETREF::CloseTables()
{
    wksCVLRGT.close();
}

// A false return from retagNextRow ends the walk, while a tag of 0 marks a line for which no
// period was found. The two must not be confused: the second only leads to a question.
void frmRGTUTILETREF::Refresh()
{
    bool quit = false;
    bool missed = false;
    try {
        // Set once for the whole walk: rsPELIST is handed to cvlPeriodOfDate for line after line,
        // and nothing in the loop chooses the index again.
        rsPELIST.setIndex(QStringLiteral("PELIST"));
        if (rsETLIST.recordCount() > 0) rsETLIST.moveFirst();
        for (bool first = true;; first = false) {
            QString tagText, date;
            std::int16_t tag = 0;
            // The line's period is found inside the write of its tag.
            const bool reached = retagNextRow(
                rsETLIST, first,
                [&](rt::db::Recordset& line) {
                    // Kept in a variable outside the function because the box after the write
                    // still has to name the date.
                    date = qvNullCheck(line[QStringLiteral("FDATE")]).toString();
                    const QString day = qvFormatDate(date, 0, 0);
                    // A date that cannot be formatted gives 0 without a look-up, so it ends in the
                    // same box as a date outside the periods.
                    return qvIsBlank(day) ? std::int16_t(0) : cvlPeriodOfDate(rsPELIST, day, 7);
                },
                [&](rt::db::Recordset& line) {
                    tagText = QString::number(qvNullCheck(line[QStringLiteral("ETTAG")]).toLong());
                    lblStatus->setCaption(QStringLiteral("Processing Eq. Usage Item: ") + tagText);
                },
                tag);
            if (!reached) break;
            lblStatus->repaint();
            if (tag == 0) {
                missed = true;
                // Shown after retagNextRow has returned, so that no write is held open while the
                // user thinks about the answer.
                MsgBox(QStringLiteral("Cannot Find Period Ending Date for: ") + date.trimmed(), vbOKOnly | vbCritical,
                       QStringLiteral("Eq. Usage Item Number: ") + tagText.trimmed());
                if (MsgBox(QStringLiteral("Quit Processing?"), vbYesNo | vbQuestion, QStringLiteral("Option")) == vbYes) {
                    quit = true;
                    break;
                }
            }
            // A long walk still answers: Exit meanwhile gets its "Cannot Exit" box.
            doEvents();
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": Refresh()"), QString::number(e.number), e.description);
        // An error leaves the loop for good, so the run is reported as incomplete even if no line
        // had missed its period.
        quit = true;
    }
    if (quit || missed) {
        lblStatus->setCaption(QStringLiteral("Error Encountered."));
        MsgBox(QStringLiteral("Equipment Usage Refresh INCOMPLETE."), vbOKOnly | vbInformation,
               QStringLiteral("Refresh INCOMPLETE"));
    } else {
        lblStatus->setCaption(QStringLiteral("Finished..."));
        MsgBox(QStringLiteral("Finished with Equipment Usage Refresh"), vbOKOnly | vbInformation,
               QStringLiteral("Refresh Finished"));
    }
}
