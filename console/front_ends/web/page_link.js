// The module's calls into the page (declared in page_link.hpp). Each hands its work to the page
// object that the page passed in as Module.page when it started the program.
mergeInto(LibraryManager.library, {
  page_show: function (title, titleLength, view, ring) {
    Module.page.show(title, titleLength, view, ring);
  },
  page_present: function (caret, line, column, transcript, pieces, picture, pictureLength) {
    Module.page.present(caret !== 0, line, column, transcript, pieces,
      pictureLength > 0 ? UTF8ToString(picture, pictureLength) : null);
  },
  page_end_inactive: function (title, titleLength, exitCode) {
    Module.page.endInactive(title, titleLength, exitCode);
  },
  page_end_report: function (report, reportLength, exitCode) {
    Module.page.endReport(UTF8ToString(report, reportLength), exitCode);
  },
  page_record: function (lines, length, steps, whole) {
    Module.page.record(length > 0 ? UTF8ToString(lines, length) : "", steps, whole !== 0);
  },
  page_keeps_record: function () {
    return Module.page.keepsRecord() ? 1 : 0;
  },
  // The program sleeps until the page calls wakeUp; the page's own work goes on meanwhile.
  page_sleep: function (what) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(what, wakeUp);
    });
  },
  page_now: function () {
    return Module.page.now();
  },
});
