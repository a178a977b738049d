// The main of every test program that links no widgets: the harness's isolated run of the
// program's test class in a QGuiApplication.
#include "TestHarness.h"

int main(int argc, char** argv)
{
    return TestHarness::runMain(argc, argv, &TestHarness::createTestObject, &TestHarness::prepareTestProgram);
}
