// Another program of the same user folder, for the tests of the work-table claim.
//
//   claim_helper <user folder> <table>
//       claims the table; prints "HELD" and waits until stdin ends (or the process is killed),
//       or prints "REFUSED" and ends.

#include "print/worktable.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    WorkTableClaim claim;
    if (!claim.claim(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))) {
        std::printf("REFUSED\n");
        return 0;
    }
    std::printf("HELD\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
