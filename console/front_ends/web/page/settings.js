// The page's settings, kept in the site's storage where the browser allows it. A browser set to
// block a site's storage (cookies blocked, as managed school browsers often are) throws on any use
// of it, or has none at all: the settings then last as long as the page does.
"use strict";
(function (Senarai) {
  function siteStorage() {
    try {
      const storage = window.localStorage;
      if (!storage) return null;
      const probe = "senarai-probe";
      storage.setItem(probe, "1");
      storage.removeItem(probe);
      return storage;
    } catch (error) {
      return null;
    }
  }

  const storage = siteStorage();
  const kept = new Map();  // this page's settings, stored or not
  Senarai.settings = {
    stored: storage !== null,
    get: function (name) {
      if (kept.has(name)) return kept.get(name);
      try {
        return storage ? storage.getItem(name) : null;
      } catch (error) {
        return null;
      }
    },
    set: function (name, value) {
      kept.set(name, value);
      try {
        if (storage) storage.setItem(name, value);
      } catch (error) {
        // Full, or blocked since: the setting lasts as long as the page.
      }
    },
  };
})(window.Senarai = window.Senarai || {});
