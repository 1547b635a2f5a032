#pragma once
// Letters in a number box of an entry window, as a new user types them: Update refuses the entry
// with the window's "Cannot Update" box, which names "Invalid Number: " and the text typed.

#include "support/driver.h"

#include "platform/ui/seams.h"

#include <gtest/gtest.h>

namespace rt::test {

// A box and the text typed into it that is no number.
struct NumberCase {
    const char* box;
    const char* typed;
};
inline void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.box << " \"" << c.typed << '"'; }

// Types the case into its box, then clicks `update`; the refusal must name the text.
inline void expectNumberRefused(Driver& d, const NumberCase& c, const QString& update)
{
    const QString typed = QString::fromLatin1(c.typed);
    d.type(QString::fromLatin1(c.box), typed);
    d.answer(rt::ui::vbOK, QStringLiteral("Cannot Update"));
    d.click(update);
    EXPECT_EQ(d.pending(), 0) << c.box;
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Invalid Number: ") + typed))
        << c.box << ": " << d.lastBox().text.toStdString();
}

}   // namespace rt::test
