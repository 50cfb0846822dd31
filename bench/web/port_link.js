// The stdio port's standard streams in the benchmark's page: what the C library reads and writes
// through its own buffers goes to and from Module.port a whole buffer at a time, as a pipe takes
// it, not a character at a time as emscripten's console output does. Standard error, written only
// at a run-time error, goes to the browser's console. What is still buffered at the exit is
// flushed through fd_write by emscripten's own step at the exit, which stays.
mergeInto(LibraryManager.library, {
  fd_read: function (fd, iov, iovcnt, pnum) {
    var total = 0;
    for (var i = 0; i < iovcnt; ++i) {
      var into = HEAPU32[(iov + 8 * i) >> 2];
      var size = HEAPU32[(iov + 8 * i + 4) >> 2];
      var count = fd === 0 ? Module.port.read(into, size) : 0;
      total += count;
      if (count < size) break;
    }
    HEAPU32[pnum >> 2] = total;
    return 0;
  },
  fd_write: function (fd, iov, iovcnt, pnum) {
    var total = 0;
    for (var i = 0; i < iovcnt; ++i) {
      var from = HEAPU32[(iov + 8 * i) >> 2];
      var size = HEAPU32[(iov + 8 * i + 4) >> 2];
      if (fd === 1) Module.port.write(from, size);
      else err(UTF8ToString(from, size));
      total += size;
    }
    HEAPU32[pnum >> 2] = total;
    return 0;
  },
});
