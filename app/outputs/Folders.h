#pragma once
// The folders a season writes into: made with their parents when missing,
// and named absolutely for a job list that runs from anywhere; and the
// program's own file, which a season starts again for each run.

#include <string>

// Makes the folder and every missing parent. Throws RunFailure (status 2)
// naming the folder and the reason when one cannot be made.
void makeFolders(const std::string& folder);

// The folder's absolute name, links resolved, ending in '/'; "" for the
// working folder is "/path/of/it/". Throws RunFailure (status 2) when it does
// not exist.
std::string absoluteFolder(const std::string& folder);

// The path with a '/' at its end, unless empty or already there.
std::string withSlash(const std::string& folder);

// The running program's own file (/proc/self/exe), absolute. Throws
// RunFailure (status 2) when it cannot be read.
std::string ownProgram();
