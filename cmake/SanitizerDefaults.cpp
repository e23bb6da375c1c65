// Built into every target of a sanitize build: the sanitizer runtime reads these options before
// ASAN_OPTIONS (which can still override them).
//
// intercept_tls_get_addr=0: GCC 12's runtime watches each thread's dynamic TLS blocks (those of
// libraries opened at run time, such as the GL driver) through __tls_get_addr, and takes any block
// that starts 16 bytes past a 4 KiB boundary for an old glibc's block with a start-and-size header
// in front of it. Today's glibc has no such header: a block the allocator happens to put there
// gets the allocator's own bookkeeping read as its range, and the leak check at exit then scans
// that range and dies ("Tracer caught signal 11") after every test has passed. Where a block lands
// depends on how many small allocations came before it, so a test can fail under CTest and pass
// when started by hand. Without the interception the leak check skips those libraries' dynamic
// TLS, which holds none of our pointers.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
