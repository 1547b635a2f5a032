/*
 * Runs one record search as a single blocking call. The request is copied field by field into a
 * window that lives on the stack, the window is loaded and shown modally, and the bookmark text it
 * leaves in strSelBookmark is the answer. The fields have to be filled before load, since that is
 * when the window reads its request, and the caption and instruction texts go on afterwards.
 */
#include "qvsearch.h"

#include "frmqvSearch.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"

#include <QLabel>

#include <exception>

QString qvSearch(const QString& strDATAPATH, const QString& strDBNAME, const QString& strTable,
                 const QString& strColIName, const QString& strCaption, const QString& strSearchTitle,
                 const QString& strColFName, const QString& strColFType, const QString& strColFSize,
                 const QString& strColHText, const QString& strColWidth, const QString& strColAlign,
                 std::int16_t intSearchCol, const rt::db::Value& varIndexKey1, const QString& strIndexField1,
                 const rt::db::Value& varIndexKey2, const QString& strIndexField2,
                 const rt::db::Value& varIndexKey3, const QString& strIndexField3,
                 const rt::db::Value& varIndexKey4, const QString& strIndexField4,
                 const QString& strInstruction)
{
    try {
        frmqvSearch w;
        w.strDATAPATH = strDATAPATH;
        w.strDBNAME = strDBNAME;
        // Set before the window can run, so that leaving it without a choice returns the blank
        // that callers read as no row.
        w.strSelBookmark = QStringLiteral(" ");
        w.strTable = strTable;
        w.strCaption = strCaption;
        w.strSearchTitle = strSearchTitle;
        w.strColIName = strColIName;
        w.strColFName = strColFName;
        w.strColFType = strColFType;
        w.strColFSize = strColFSize;
        w.strColHText = strColHText;
        w.strColWidth = strColWidth;
        w.strColAlign = strColAlign;
        w.intSearchCol = intSearchCol;
        w.varIndexKey1 = varIndexKey1;
        w.strIndexField1 = strIndexField1;
        w.varIndexKey2 = varIndexKey2;
        w.strIndexField2 = strIndexField2;
        w.varIndexKey3 = varIndexKey3;
        w.strIndexField3 = strIndexField3;
        w.varIndexKey4 = varIndexKey4;
        w.strIndexField4 = strIndexField4;

        // The window loads at its first touch; a given instruction replaces the one the load chose.
        w.load();
        if (qvIsNotBlank(strInstruction))
            w.control<rt::ui::Label>(QStringLiteral("lblInstruct1"))->setCaption(strInstruction);
        // Written after load, so these two texts stand over whatever the load put there.
        w.setCaption(strCaption);
        w.control<rt::ui::Label>(QStringLiteral("lblSearchTitle"))->setCaption(strSearchTitle);
        w.showModal();
        return w.strSelBookmark;
    } catch (const std::exception&) {
        // The handler takes std::exception and its descendants; something thrown of another type
        // passes on to the caller.
        rt::ui::MsgBox(QStringLiteral("Error Opening Search Window"), rt::ui::vbCritical,
                       QStringLiteral("Error: qvSearch"));
        return QStringLiteral(" ");
    }
}
