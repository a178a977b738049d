// The main of every test program that links widgets: the harness's isolated run of the program's
// test class in a QApplication, with the report dialog installed.
#include "TestHarness.h"
#include "WidgetsApplication.h"

int main(int argc, char** argv)
{
    return TestHarness::runMain(argc, argv, &TestHarness::createTestObject, &TestHarness::prepareTestProgram,
                                TestHarness::widgetsApplication());
}
