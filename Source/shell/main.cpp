/*
 * Passes the command line on and returns the result as exit status.
 */
#include "shell/StartUp.h"

int main(int argc, char* argv[])
{
    return runApplication(argc, argv);
}
