#pragma once
// A repair-order support table over the whole of one table of the job site's "CVLRGT.mdb", kept in
// place on a list window: the table's workspace and list from load to unload, and the frame's
// commands Add, Edit, Delete, Print, Update and Exit in one line below the rows.

#include "core/listwindow.h"

#include "platform/ui/controls.h"

#include <QString>

#include <array>

class SupportTable : public ListWindow {
    Q_OBJECT
public:
    QString strDATAPATH;   // in: job-site folder

protected:
    SupportTable(const QString& name, const QString& table, const QString& index);

    // The six commands at `top` (350 high), at the lefts and widths given in the order Add, Edit,
    // Delete, Print, Update, Exit.
    void addTableCommands(int top, const std::array<int, 6>& lefts, const std::array<int, 6>& widths);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    rt::ui::CommandButton* cmdExit = nullptr;

private:
    QString table_;
    QString index_;
};
