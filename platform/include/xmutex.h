// Driver of the hardware mutex core: a register page with one 256-byte block
// per mutex, holding its lock register (offset 0) and its user register
// (offset 4). Our own driver, written against the register layout; on the
// real board the vendor's standalone driver takes its place.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define XST_SUCCESS 0
#define XST_FAILURE 1

typedef struct {
    uint16_t DeviceId;
    uintptr_t BaseAddress;  // physical; the program replaces it by its mapping
    uint32_t NumMutex;
    uint32_t UserReg;       // non-zero: every mutex has a user register
} XMutex_Config;

typedef struct {
    XMutex_Config Config;
    uint32_t IsReady;
} XMutex;

// The mutex cores of the design, one entry per core.
extern XMutex_Config XMutex_ConfigTable[];

// The configuration entry of the core with this id, or null.
XMutex_Config *XMutex_LookupConfig(uint16_t DeviceId);
// Initialises the instance on the core's registers at EffectiveAddress (the
// address at which the program mapped them). XST_SUCCESS or XST_FAILURE.
int XMutex_CfgInitialize(XMutex *InstancePtr, XMutex_Config *ConfigPtr, uintptr_t EffectiveAddress);
// Spins until this processor holds the mutex.
int XMutex_Lock(XMutex *InstancePtr, uint8_t MutexNumber);
int XMutex_Unlock(XMutex *InstancePtr, uint8_t MutexNumber);
// The mutex's user register: written by one side, read by the other.
int XMutex_SetUser(XMutex *InstancePtr, uint8_t MutexNumber, uint32_t User);
int XMutex_GetUser(XMutex *InstancePtr, uint8_t MutexNumber, uint32_t *User);

#ifdef __cplusplus
}
#endif
