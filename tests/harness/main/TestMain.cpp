// The main of every test program: the harness's isolated run of the program's test class.
#include "TestHarness.h"

int main(int argc, char** argv)
{
    return TestHarness::runMain(argc, argv, &TestHarness::createTestObject, &TestHarness::prepareTestProgram);
}
