#pragma once

// Calls of the global operator new in the benchmark program so far: the program replaces
// operator new to count them, so that a hot loop can show that it allocates nothing.
long long BenchAllocationCount();
