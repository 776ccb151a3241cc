#pragma once
// Opening the text files the run reads. Their lines are split and their
// numbers read by shared/TextWords.h.

#include <fstream>
#include <string>

// Opens a file for reading; false when it cannot be opened or is a folder,
// with the reason ("Is a directory", "No such file or directory", ...).
bool openTextFile(const std::string& path, std::ifstream& file, std::string& reason);
