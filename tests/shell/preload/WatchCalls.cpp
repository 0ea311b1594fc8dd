/* Records the connect and open calls of a process (and of the programs it
 * starts) into the file ORB_WATCH_FILE names, one line each in the shape
 * strace writes: where tracing is refused, the window tests preload this
 * library instead. */
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

extern "C" {

static void watchRecord(const char* line) {
    const char* file = getenv("ORB_WATCH_FILE");
    // Without a file name nothing is recorded, and the wrapped calls still go through.
    if (!file || !*file) return;
    static int (*realOpen)(const char*, int, ...) = 0;
    // Fetches the next definition of open after this library's. A plain open here would enter the
    // wrapper below, which records again, without end.
    if (!realOpen) realOpen = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    // O_APPEND puts every line at the current end of the file, so processes sharing it do not
    // overwrite each other. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = realOpen(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t ignored = write(fd, line, strlen(line));
    (void)ignored;
    close(fd);
}

static void watchOpen(const char* call, const char* path) {
    // Room for a path of Linux's 4096-byte limit plus the text around it; snprintf cuts what is
    // longer.
    char line[4200];
    snprintf(line, sizeof line, "%d %s(AT_FDCWD, \"%s\")\n", (int)getpid(), call, path ? path : "");
    watchRecord(line);
}

static mode_t watchMode(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = watchMode(flags, ap);
    va_end(ap);
    // Recorded before the real call, so failed opens are listed too, and the errno the caller
    // reads after a failure is the real call's.
    watchOpen("openat", path);
    int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    // The mode is passed on every time; it has no effect when the flags create no file.
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = watchMode(flags, ap);
    va_end(ap);
    // Written as "openat" like the other three wrappers, so a reader of the file has a single call
    // name to look for.
    watchOpen("openat", path);
    // Looks up its own namesake, because on 32-bit systems open64 differs from open in allowing
    // large files.
    int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = watchMode(flags, ap);
    va_end(ap);
    watchOpen("openat", path);
    int (*real)(int, const char*, int, ...) =
        (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    return real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = watchMode(flags, ap);
    va_end(ap);
    watchOpen("openat", path);
    int (*real)(int, const char*, int, ...) =
        (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat64");
    return real(dir, path, flags, mode);
}

int connect(int fd, const struct sockaddr* addr, socklen_t len) {
    char line[400];
    if (addr && addr->sa_family == AF_UNIX) {
        const struct sockaddr_un* un = (const struct sockaddr_un*)addr;
        // An abstract socket name starts with a zero byte, which would end the string at once. The
        // text then starts one byte later with "@" before it: "\0/tmp/x" is written as @"/tmp/x".
        // The length test comes first, as an address may hold the family alone.
        const int abstract = len > sizeof(sa_family_t) && un->sun_path[0] == '\0';
        snprintf(line, sizeof line, "%d connect(%d, {sa_family=AF_UNIX, sun_path=%s\"%s\"})\n",
                 (int)getpid(), fd, abstract ? "@" : "", un->sun_path + abstract);
    } else if (addr && addr->sa_family == AF_INET) {
        const struct sockaddr_in* in = (const struct sockaddr_in*)addr;
        // The port is stored in network byte order: the bytes 0x1F 0x90 are written as 8080.
        snprintf(line, sizeof line, "%d connect(%d, {sa_family=AF_INET, sin_port=htons(%d)})\n",
                 (int)getpid(), fd, ntohs(in->sin_port));
    } else if (addr && addr->sa_family == AF_INET6) {
        const struct sockaddr_in6* in6 = (const struct sockaddr_in6*)addr;
        snprintf(line, sizeof line, "%d connect(%d, {sa_family=AF_INET6, sin_port=htons(%d)})\n",
                 (int)getpid(), fd, ntohs(in6->sin6_port));
    } else {
        // Other families appear by number only, and a null address as -1.
        snprintf(line, sizeof line, "%d connect(%d, {sa_family=%d})\n", (int)getpid(), fd,
                 addr ? addr->sa_family : -1);
    }
    // Written before connecting, so refused attempts are in the file as well.
    watchRecord(line);
    int (*real)(int, const struct sockaddr*, socklen_t) =
        (int (*)(int, const struct sockaddr*, socklen_t))dlsym(RTLD_NEXT, "connect");
    return real(fd, addr, len);
}

}  // extern "C"
