// The floor's page has no location of its own to give: the title is the floor's name.
mergeInto(LibraryManager.library, {
  page_location: function (buffer, size) {
    return stringToUTF8("floor", buffer, size);
  },
});
