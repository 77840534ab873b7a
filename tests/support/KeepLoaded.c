/* Preloaded into the program in the sanitizer test runs (ProgramRun): a
 * library that is closed stays mapped until the process ends, so that
 * LeakSanitizer's check at exit still sees it. Once a library is unmapped,
 * what only its globals held is reported as a direct leak, and what it
 * allocated has no module to name in the stack ("<unknown module>"), so a
 * suppression cannot match it. Under Qt's wayland platform, Mesa's EGL opens
 * its DRI driver (swrast_dri.so here) at start and closes it again in
 * eglTerminate() as the program ends: its 128-byte block, held by one of the
 * driver's globals, was reported so.
 *
 * dlclose() goes on as before (reference counts, the loader's error state,
 * the sanitizer's own bookkeeping); the library is first marked
 * RTLD_NODELETE, which only keeps it from being unmapped. Built without the
 * sanitizers: it is preloaded ahead of their runtime. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stddef.h>

typedef int (*CloseFunction)(void*);

static CloseFunction NextClose(void)
{
    static CloseFunction next;
    CloseFunction found = __atomic_load_n(&next, __ATOMIC_ACQUIRE);
    if (!found) {
        found = (CloseFunction)dlsym(RTLD_NEXT, "dlclose");
        __atomic_store_n(&next, found, __ATOMIC_RELEASE);
    }
    return found;
}

int dlclose(void* handle)
{
    const CloseFunction next = NextClose();
    struct link_map* map = NULL;
    if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0]) {
        /* Already loaded: RTLD_NOLOAD only adds the flag, and a reference. */
        void* pinned = dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        if (pinned)
            next(pinned);
    }
    return next(handle);
}
