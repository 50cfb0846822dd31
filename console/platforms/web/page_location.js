// The page's location, from the page object that the page passed in as Module.page when it
// started the program.
mergeInto(LibraryManager.library, {
  page_location: function (buffer, size) {
    return stringToUTF8(Module.page.location(), buffer, size);
  },
});
