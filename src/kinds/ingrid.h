#pragma once
// The in-grid browse window of the classification and rate tables: a list window over one range of
// a table of "CVLRGT.mdb" with a marker column, N rows 270 twips apart, an edit line of boxes
// checked as they are left, and the navigation strip. Rate codes, subcategories and the rate
// windows are configurations of it.
//
// A window derives from InGridWindow, builds its controls with the helpers below, hands them over
// as for any list window and opens its tables in Form_Load with openModuleDatabase(), then calls
// LoadListWindow(). It overrides the list hooks it needs (range, fields written, delete question).
//
// Contract:
// - The range and the edit line are ListWindow's; the Delete key acts only on a record, while "D"
//   and the Delete button go through mayBegin (the window's pre-check, if any).
// - Update runs every check of the open row first (checkFields), so a box the user never left
//   is judged too; a failing field keeps the row open.
// - Cancel draws the page again from the table; the rows the entry covered or scrolled come back.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace rt::ui {
class bwErrorBox;
}

class InGridWindow : public ListWindow {
    Q_OBJECT
public:
    QString strDATAPATH;         // in: job-site folder
    QString strUSERPATH;         // in: user folder
    QString strUSERNAME;         // in
    QString strMODULEID;         // in
    std::int32_t lngDBTAG = 0;   // in: job-site tag

protected:
    // `rows` display rows.
    InGridWindow(const QString& name, int rows);

    // ---- building (constructor), places in twips
    rt::ui::Label* addHeader(const QString& name, int left, int top, int width, const QString& caption,
                             bool centred);
    // The rows of a column, row 0 at `top`; the marker column is grey.
    rt::ui::ControlArray<rt::ui::Label> addRowCells(const QString& name, int left, int top, int width,
                                                    bool centred);
    rt::ui::ControlArray<rt::ui::Label> addMarkerColumn(int left, int top);
    rt::ui::TextBox* addEditBox(const QString& name, int left, int top, int width, int maxLength);
    // The field-error list of the edit line.
    void setFieldErrorBox(rt::ui::bwErrorBox* box);
    // Runs `check` when the box is left while the edit line is open, and on every Update.
    void addFieldCheck(rt::ui::TextBox* box, std::function<void()> check);

    // ---- what the windows use
    // Opens "CVLRGT.MDB" of strDATAPATH in workspace "wksCVLRGT" (throws rt::db::Error).
    rt::db::Database& openModuleDatabase();
    // Closes what openModuleDatabase opened, with the list (Form_Unload).
    void closeModuleDatabase();
    void fieldError(rt::ui::TextBox* box, int field, const QString& message);
    void fieldPassed(rt::ui::TextBox* box, int field);

    bool ListKey(int keyCode, int shift) override;
    void checkFields() override;

private:
    int rows_;
    rt::ui::bwErrorBox* errors_ = nullptr;
    QList<std::function<void()>> checks_;
    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
};
