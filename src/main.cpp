/*
 * Runs the application and passes its result back as the process's exit code.
 */
#include "app/app_main.h"

int main(int argc, char** argv) { return tamvi::runApplication(argc, argv); }
