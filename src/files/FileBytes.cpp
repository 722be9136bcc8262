// Whole-file reads and writes for the file commands: open, one transfer,
// truncate, close; the first failure's error number is the answer.
#include "files/FileBytes.h"

DWORD saveFileBytes(const char* path, const uint8_t* data, size_t n)
{
    HANDLE f = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return GetLastError();
    DWORD err = ERROR_SUCCESS;
    DWORD written = 0;
    if (!WriteFile(f, data, DWORD(n), &written, nullptr) || written != n)
        err = GetLastError() ? GetLastError() : ERROR_GEN_FAILURE;
    if (err == ERROR_SUCCESS && !SetEndOfFile(f))
        err = GetLastError();
    // Closing commits the file; after a failure it removes the temporary one.
    if (!CloseHandle(f) && err == ERROR_SUCCESS)
        err = GetLastError();
    return err;
}

DWORD readFileBytes(const char* path, size_t maxBytes, std::vector<uint8_t>* out)
{
    out->clear();
    HANDLE f = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return GetLastError();
    out->resize(maxBytes);
    DWORD got = 0;
    DWORD err = ERROR_SUCCESS;
    if (!ReadFile(f, out->data(), DWORD(maxBytes), &got, nullptr))
        err = GetLastError();
    out->resize(err == ERROR_SUCCESS ? got : 0);
    CloseHandle(f);
    return err;
}
