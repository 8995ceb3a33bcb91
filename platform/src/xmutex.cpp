// Our driver of the hardware mutex core. It touches only the register page at
// the address the program mapped and handed to XMutex_CfgInitialize; the
// lock register of a mutex is taken by writing this processor's id with the
// lock bit and reading it back until the core reports that id as owner.
#include "xmutex.h"

#include "board.h"

namespace {

const uint32_t kThisCpu = 0;  // the ARM side; the soft processor is another id
const uint32_t kLockBit = 1;
const uintptr_t kMutexStride = 256;
const uintptr_t kLockRegister = 0;
const uintptr_t kUserRegister = 4;

volatile uint32_t *reg(const XMutex *m, uint8_t n, uintptr_t offset) {
    return reinterpret_cast<volatile uint32_t *>(m->Config.BaseAddress + n * kMutexStride + offset);
}

bool usable(const XMutex *m, uint8_t n) { return m && m->IsReady && n < m->Config.NumMutex; }

}  // namespace

extern "C" {

XMutex_Config XMutex_ConfigTable[] = {
    {0, 0x43600000u, 4, 1},
};

XMutex_Config *XMutex_LookupConfig(uint16_t DeviceId) {
    if (sds_sim::apply_faults(sds_sim::FaultKind::NoMutexConfig, [](const sds_sim::Fault &) { return true; }))
        return nullptr;
    for (XMutex_Config &c : XMutex_ConfigTable)
        if (c.DeviceId == DeviceId) return &c;
    return nullptr;
}

int XMutex_CfgInitialize(XMutex *InstancePtr, XMutex_Config *ConfigPtr, uintptr_t EffectiveAddress) {
    if (!InstancePtr || !ConfigPtr) return XST_FAILURE;
    if (sds_sim::apply_faults(sds_sim::FaultKind::MutexInitFail, [](const sds_sim::Fault &) { return true; }))
        return XST_FAILURE;
    InstancePtr->Config = *ConfigPtr;
    InstancePtr->Config.BaseAddress = EffectiveAddress;
    InstancePtr->IsReady = 1;
    return XST_SUCCESS;
}

int XMutex_Lock(XMutex *InstancePtr, uint8_t MutexNumber) {
    if (!usable(InstancePtr, MutexNumber)) return XST_FAILURE;
    const uint32_t mine = (kThisCpu << 1) | kLockBit;
    volatile uint32_t *lock = reg(InstancePtr, MutexNumber, kLockRegister);
    do {
        *lock = mine;
    } while (*lock != mine);
    return XST_SUCCESS;
}

int XMutex_Unlock(XMutex *InstancePtr, uint8_t MutexNumber) {
    if (!usable(InstancePtr, MutexNumber)) return XST_FAILURE;
    *reg(InstancePtr, MutexNumber, kLockRegister) = kThisCpu << 1;
    return XST_SUCCESS;
}

int XMutex_SetUser(XMutex *InstancePtr, uint8_t MutexNumber, uint32_t User) {
    if (!usable(InstancePtr, MutexNumber) || !InstancePtr->Config.UserReg) return XST_FAILURE;
    *reg(InstancePtr, MutexNumber, kUserRegister) = User;
    return XST_SUCCESS;
}

int XMutex_GetUser(XMutex *InstancePtr, uint8_t MutexNumber, uint32_t *User) {
    if (!usable(InstancePtr, MutexNumber) || !InstancePtr->Config.UserReg || !User) return XST_FAILURE;
    *User = *reg(InstancePtr, MutexNumber, kUserRegister);
    return XST_SUCCESS;
}

}  // extern "C"
