#pragma once
// The file that the last scripted print dialog proposed to print to ("" when none), as the
// program set it up before the dialog. A confirmed scripted dialog prints to no file.

#include <QString>

namespace rt::test {

QString printFileProposed();

}   // namespace rt::test
