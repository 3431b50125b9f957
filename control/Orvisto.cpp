// The four plain C exports of the control module; nothing else of the library is visible to
// a host.
#include "control/OrvistoApp.h"

#define ORVISTO_EXPORT extern "C" __attribute__((visibility("default")))

ORVISTO_EXPORT ComResult DllCanUnloadNow() {
    return COrvistoApp::Instance().CanUnloadNow() ? COM_OK : COM_FALSE;
}

ORVISTO_EXPORT ComResult DllGetClassObject(const CGuid* clsid, const CGuid* iid, void** object) {
    if (!clsid || !iid)
        return COM_E_POINTER;
    return COrvistoApp::Instance().GetClassObject(*clsid, *iid, object);
}

ORVISTO_EXPORT ComResult DllRegisterServer() { return COrvistoApp::Instance().RegisterServer(); }

ORVISTO_EXPORT ComResult DllUnregisterServer() {
    return COrvistoApp::Instance().UnregisterServer();
}
