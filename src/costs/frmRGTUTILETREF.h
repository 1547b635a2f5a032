#pragma once
// "Refresh Equipment Usage Database": gives every usage line (ETLIST of "CVLRGT.mdb") the tag of
// the period its date belongs to (cvlPeriodOfDate), found inside the write of the line's tag. The
// opener sets strDATAPATH and shows the window modally.
//
// Each line without a period (or without a valid date) keeps its tag and is reported with its
// tag; the user may quit there. A run that met any such line ends with "Refresh INCOMPLETE",
// whether the user quit or went on; only a run in which every line found its period reports
// "Refresh Finished". The walk serves the window's events after every line, and the window cannot
// be closed during a run: Exit then says so ("Cannot Exit").

#include "kinds/refreshwindow.h"

#include "platform/db/engine.h"

class frmRGTUTILETREF : public RefreshWindow {
    Q_OBJECT
public:
    frmRGTUTILETREF();

protected:
    void OpenTables() override;
    void CloseTables() override;
    void Refresh() override;

private:
    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsETLIST;
    rt::db::Recordset rsPELIST;
};
