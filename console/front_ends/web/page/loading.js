// Loading a program's module, once for all its runs: its code compiled, and where it lives for
// its window title; and the box that says, in both languages, why it cannot start.
"use strict";
(function (Senarai) {
  Senarai.english = function (text) {
    const span = document.createElement("span");
    span.lang = "en";
    span.textContent = text;
    return span;
  };

  // The code from `url`, compiled: as it streams in when the host says it is WebAssembly, from
  // its bytes when the host names it otherwise (many static hosts send application/octet-stream).
  function compileFrom(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ": HTTP " + response.status);
      const type = (response.headers.get("content-type") || "").split(";")[0].trim();
      if (WebAssembly.compileStreaming && type === "application/wasm") {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }

  // The program's compiled module, and where the program lives, for its window title: the code's
  // address on a host, the file's name for a file opened from disk (its path would show the
  // user's folders to a room).
  Senarai.loadProgram = function (program) {
    const embedded = document.getElementById("program-wasm");
    if (embedded) {
      const bytes = Uint8Array.from(atob(embedded.textContent.trim()), function (c) {
        return c.charCodeAt(0);
      });
      const name = decodeURIComponent(location.pathname.split("/").pop() || program + ".html");
      return WebAssembly.compile(bytes).then(function (module) {
        return { module: module, location: name };
      });
    }
    const url = new URL(program + ".wasm", document.baseURI).href;
    return compileFrom(url).then(function (module) { return { module: module, location: url }; });
  };

  // Says in both languages why the program cannot run, with a button that tries again.
  Senarai.showFailure = function (reason, retry) {
    const box = document.getElementById("failure");
    box.querySelector(".reason").textContent = String(reason && reason.message || reason);
    box.hidden = false;
    const button = box.querySelector("button");
    button.onclick = function () {
      box.hidden = true;
      retry();
    };
    document.body.dataset.phase = "failed";
  };
})(window.Senarai = window.Senarai || {});
