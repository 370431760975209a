// A network share whose server stops answering, for the end-to-end tests: a
// FUSE file system that passes everything through to a folder, except that
// while the control file exists every write and sync it is asked for waits,
// as a frozen server leaves it: the caller is inside the kernel's write,
// where no signal reaches it, until the control file is removed.
//
//   stalling_share FOLDER MOUNTPOINT CONTROL [fuse options]
//
// It logs "stalled write" to standard error when a write begins to wait.

#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

std::string gFolder;
std::string gControl;

std::string real(const char* path)
{
    return gFolder + path;
}

int result(int value)
{
    return value < 0 ? -errno : value;
}

// Waits while the share is frozen.
void waitWhileFrozen(const char* what)
{
    bool told = false;
    while (::access(gControl.c_str(), F_OK) == 0) {
        if (!told) {
            std::fprintf(stderr, "stalled %s\n", what);
            told = true;
        }
        ::usleep(20000);
    }
}

int share_getattr(const char* path, struct stat* st, fuse_file_info*)
{
    return result(::lstat(real(path).c_str(), st));
}

int share_readlink(const char* path, char* buffer, size_t size)
{
    const ssize_t n = ::readlink(real(path).c_str(), buffer, size - 1);
    if (n < 0)
        return -errno;
    buffer[n] = 0;
    return 0;
}

int share_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    DIR* dir = ::opendir(real(path).c_str());
    if (!dir)
        return -errno;
    while (const dirent* entry = ::readdir(dir))
        fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
    ::closedir(dir);
    return 0;
}

int share_mkdir(const char* path, mode_t mode)
{
    return result(::mkdir(real(path).c_str(), mode));
}

int share_unlink(const char* path)
{
    return result(::unlink(real(path).c_str()));
}

int share_rename(const char* from, const char* to, unsigned int)
{
    return result(::rename(real(from).c_str(), real(to).c_str()));
}

int share_chmod(const char* path, mode_t mode, fuse_file_info*)
{
    return result(::chmod(real(path).c_str(), mode));
}

int share_truncate(const char* path, off_t size, fuse_file_info*)
{
    return result(::truncate(real(path).c_str(), size));
}

int share_utimens(const char* path, const timespec times[2], fuse_file_info*)
{
    return result(::utimensat(AT_FDCWD, real(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int share_open(const char* path, fuse_file_info* info)
{
    const int fd = ::open(real(path).c_str(), info->flags & ~O_NONBLOCK);
    if (fd < 0)
        return -errno;
    info->fh = uint64_t(fd);
    info->direct_io = 1; // every write reaches this server, none waits in a cache
    return 0;
}

int share_create(const char* path, mode_t mode, fuse_file_info* info)
{
    const int fd = ::open(real(path).c_str(), info->flags & ~O_NONBLOCK, mode);
    if (fd < 0)
        return -errno;
    info->fh = uint64_t(fd);
    info->direct_io = 1;
    return 0;
}

int share_read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* info)
{
    return result(int(::pread(int(info->fh), buffer, size, offset)));
}

int share_write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* info)
{
    waitWhileFrozen("write");
    // The file is open in append mode: pwrite appends whatever the offset.
    return result(int(::pwrite(int(info->fh), buffer, size, offset)));
}

int share_fsync(const char*, int, fuse_file_info* info)
{
    waitWhileFrozen("sync");
    return result(::fsync(int(info->fh)));
}

int share_release(const char*, fuse_file_info* info)
{
    ::close(int(info->fh));
    return 0;
}

int share_statfs(const char* path, struct statvfs* st)
{
    return result(::statvfs(real(path).c_str(), st));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: stalling_share FOLDER MOUNTPOINT CONTROL [fuse options]\n");
        return 2;
    }
    gFolder = argv[1];
    gControl = argv[3];
    fuse_operations ops{};
    ops.getattr = share_getattr;
    ops.readlink = share_readlink;
    ops.readdir = share_readdir;
    ops.mkdir = share_mkdir;
    ops.unlink = share_unlink;
    ops.rename = share_rename;
    ops.chmod = share_chmod;
    ops.truncate = share_truncate;
    ops.utimens = share_utimens;
    ops.open = share_open;
    ops.create = share_create;
    ops.read = share_read;
    ops.write = share_write;
    ops.fsync = share_fsync;
    ops.release = share_release;
    ops.statfs = share_statfs;
    std::vector<char*> args{argv[0], argv[2], const_cast<char*>("-f")};
    for (int i = 4; i < argc; ++i)
        args.push_back(argv[i]);
    return fuse_main(int(args.size()), args.data(), &ops, nullptr);
}
