/*
 * The replaceable calls start as the real ones, which ToolkitRealCalls keeps.
 */
#include "ToolkitCalls.h"

const TToolkitCalls ToolkitRealCalls = {
    ::WriteFile,
    ::FlushFileBuffers,
};
TToolkitCalls ToolkitCalls = ToolkitRealCalls;
