// The main of every test binary: GoogleTest with the reset of the shared static state installed.
#include <gtest/gtest.h>

#include "TestStatics.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TestStatics::Install();
    return RUN_ALL_TESTS();
}
