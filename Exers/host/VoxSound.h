#pragma once
// Exports of the exercise library, called by the launcher on its
// user-interface thread. Nothing throws across this boundary.
#include <cstdint>

extern "C" {

int32_t BlockOpen();
int32_t BlockClose();
int32_t ProcessorOpen();
int32_t ProcessorClose();
void InitExers();
int32_t ProcessorCreateTest(int32_t type);
int32_t ProcessorVersion();
int32_t ProcessorTest();
void SetSettings(bool onScreenKeys);
void SetStatSettings(bool statisticsOn);
// The dialogs grow with the screen (on unless the launcher says otherwise).
void SetDialogScaling(bool on);
int32_t ChangeBT(bool on);
bool OnClosing();
// The learner the teacher chose for the lesson (UTF-8, caller's buffer; null
// or empty: none). The tuning dialogs then offer what the lesson archive
// remembers of them, and the report program starts with their name.
void SetLearner(const char* name);
// Arrays of count records (380 and 124 bytes), owned by the caller; release with free().
void* GetAllPupils(int32_t* count);
void* GetAllUsers(int32_t* count);
}
