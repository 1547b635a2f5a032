#pragma once
// The company and job boxes of a record window: what a typed value names, the caption of its name
// label, and the message to list when it names nothing. The window keeps its own numbers and
// error list.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

namespace rt::kinds {

// `cono` is the company the box names (0 for a blank box): the whole number its text begins with,
// as every company box takes it ("1A" names company 1), for a company number is a code that is
// looked up, never a value stored as typed; text without a number names company 0, which no
// company list holds. Empty answer: found, the label shows
// the company's name. Otherwise the message, the label blank for a blank box and `unknown` for a
// company COLIST lacks.
QString checkCompanyBox(rt::db::Recordset& coList, const QString& typed, std::int16_t cono, rt::ui::Label* name,
                        const QString& unknown);

// The typed job number is put in the site's form (`type`, `size`) into `jobNo` unless the box is
// blank, and looked up for the company. Answers and sets the label as checkCompanyBox does.
QString checkJobBox(rt::db::Recordset& jobList, std::int16_t cono, const QString& typed, const QString& type,
                    int size, QString& jobNo, rt::ui::Label* name, const QString& unknown);

}   // namespace rt::kinds
