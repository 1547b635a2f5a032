// The table rules of the equipment master: the description, the whole numbers typed into crew and
// tag boxes.

#include "equipment/equipment.h"

#include <gtest/gtest.h>

#include <QString>

using namespace rt::equipment;

// Both tests run a table of plain inputs through a free function, without a database or a form.
// One covers building a description from its parts, the other reading a whole number from typed
// text under an upper limit.
TEST(EquipmentDescription, JoinsTheTrimmedPartsInFortyCharacters)
{
    // A blank part takes its separator with it, while double blanks inside a part stay. The last
    // row joins to 55 characters and is cut to 40, which ends just after the model.
    const struct {
        const char* make;
        const char* model;
        const char* type;
        QString expected;
    } cases[] = {
        {"CAT", "D6", "DOZER", QStringLiteral("CAT, D6, DOZER") + QString(26, u' ')},
        {"", " D6 ", " ", QStringLiteral("D6") + QString(38, u' ')},
        {" ", "", "   ", QString(40, u' ')},
        {" Big  Iron ", "", "Loader", QStringLiteral("Big  Iron, Loader") + QString(23, u' ')},
        {"CATERPILLAR INCORPORATED", "D6R SERIES III", "CRAWLER DOZER",
         QStringLiteral("CATERPILLAR INCORPORATED, D6R SERIES III")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(equipmentDescription(c.make, c.model, c.type), c.expected) << c.make << "|" << c.model;
    // The upload's form: trimmed, up to 60 characters.
    EXPECT_EQ(equipmentDescription("CAT", "D6", "", 60, false), "CAT, D6");
}

TEST(EquipmentNumbers, TheNumberATextBeginsWithRoundedHalfToEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text without a leading number
    // is a valid 0.
    const struct {
        const char* typed;
        int expected;
    } cases[] = {{"7", 7}, {"  12 ", 12}, {"2.5", 2}, {"3.5", 4}, {"x", 0}, {"", 0}, {"-4", -4}, {"12abc", 12}};
    for (const auto& c : cases) {
        const auto n = leadingWholeNumber(c.typed, 32767);
        ASSERT_TRUE(n.has_value()) << c.typed;
        EXPECT_EQ(*n, c.expected) << c.typed;
    }
    // Past the limit the optional is empty, which keeps an overflow apart from a typed 0.
    EXPECT_FALSE(leadingWholeNumber("99999", 32767).has_value());
}
