#include "pictures/uemf_checks.h"

#include <dlfcn.h>
#include <uemf_safe.h>
#include <uwmf.h>

namespace morvane {

namespace {

// The headers give the signatures; only the symbols are looked up at run time.
using EmfCheck = decltype(&U_emf_record_safe);
using WmfCheck = decltype(&U_WMRRECSAFE_get);

struct Uemf {
    EmfCheck emfRecordSafe = nullptr;
    WmfCheck wmfRecordSafe = nullptr;
};

const Uemf &Library()
{
    static const Uemf library = [] {
        Uemf checks;
        // Kept loaded for the rest of the run.
        if (void *handle = dlopen("libuemf.so.0", RTLD_NOW | RTLD_LOCAL)) {
            checks.emfRecordSafe = reinterpret_cast<EmfCheck>(dlsym(handle, "U_emf_record_safe"));
            checks.wmfRecordSafe = reinterpret_cast<WmfCheck>(dlsym(handle, "U_WMRRECSAFE_get"));
        }
        return checks;
    }();
    return library;
}

} // namespace

// Without the library nothing can be checked, and an unchecked record is refused.
bool EmfRecordSafe(const char *record)
{
    const EmfCheck check = Library().emfRecordSafe;
    return check && check(record) != 0;
}

bool WmfRecordSafe(const char *record, const char *limit)
{
    const WmfCheck check = Library().wmfRecordSafe;
    return check && check(record, limit) != 0;
}

} // namespace morvane
