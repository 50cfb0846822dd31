// Loading a program's module, once for all its runs: its code compiled, and where it lives for
// its window title; and the box that says, in both languages, why it cannot start.
"use strict";
(function (Senarai) {
  // A download that brings nothing for this long has stalled: the host or the network keeps it
  // waiting, and only trying again helps.
  const kStallMs = 10000;

  Senarai.english = function (text) {
    const span = document.createElement("span");
    span.lang = "en";
    span.textContent = text;
    return span;
  };

  // A failure with its reason in both languages.
  function bilingualError(indonesian, inEnglish) {
    const error = new Error(inEnglish);
    error.indonesian = indonesian;
    return error;
  }

  // The response from `url`, its body passed on as it comes; fails once neither the answer nor
  // any more of its body has come for kStallMs. Once more: past the browser's cache, where a
  // request for the same address that stalled may still hold it.
  function fetchUnlessStalled(url, again) {
    const abort = new AbortController();
    let stalled = false;
    let timer = 0;
    const watch = function () {
      clearTimeout(timer);
      timer = setTimeout(function () {
        stalled = true;
        abort.abort();
      }, kStallMs);
    };
    const why = function (error) {
      clearTimeout(timer);
      if (!stalled) throw error;
      throw bilingualError("Server tidak menjawab selama " + kStallMs / 1000 + " detik: " + url,
        "No answer from the host for " + kStallMs / 1000 + " s: " + url);
    };
    watch();
    const options = { signal: abort.signal, cache: again ? "no-store" : "default" };
    return fetch(url, options).then(function (response) {
      watch();
      const body = response.body && response.body.pipeThrough(new TransformStream({
        transform: function (chunk, onward) {
          watch();
          onward.enqueue(chunk);
        },
        flush: function () { clearTimeout(timer); },
      }));
      return {
        response: body ? new Response(body, { status: response.status, headers: response.headers })
          : response,
        why: why,
        stop: function () { clearTimeout(timer); },
      };
    }, why);
  }

  // The code from `url`, compiled: as it streams in when the host says it is WebAssembly, from
  // its bytes when the host names it otherwise (many static hosts send application/octet-stream).
  function compileFrom(url, again) {
    return fetchUnlessStalled(url, again).then(function (fetched) {
      const response = fetched.response;
      if (!response.ok) {
        fetched.stop();
        throw new Error(url + ": HTTP " + response.status);
      }
      const type = (response.headers.get("content-type") || "").split(";")[0].trim();
      const compiled = WebAssembly.compileStreaming && type === "application/wasm"
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
      return compiled.catch(fetched.why);
    });
  }

  // The program's compiled module, and where the program lives, for its window title: the code's
  // address on a host, the file's name for a file opened from disk (its path would show the
  // user's folders to a room). again: whether an attempt before this one failed.
  Senarai.loadProgram = function (program, again) {
    const embedded = document.getElementById("program-wasm");
    if (embedded) {
      // The code as the offline file holds it: deflated, in base64 (assemble.mjs).
      const packed = Uint8Array.from(atob(embedded.textContent.trim()), function (c) {
        return c.charCodeAt(0);
      });
      const name = decodeURIComponent(location.pathname.split("/").pop() || program + ".html");
      const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
      return new Response(unpacked).arrayBuffer().then(function (bytes) {
        return WebAssembly.compile(bytes);
      }).then(function (module) {
        return { module: module, location: name, factory: SenaraiPlayer };
      });
    }
    const url = new URL(program + ".wasm", document.baseURI).href;
    return compileFrom(url, again).then(function (module) {
      return { module: module, location: url, factory: SenaraiProgram };
    });
  };

  function loadScript(name) {
    return new Promise(function (done, failed) {
      const script = document.createElement("script");
      script.src = new URL(name, document.baseURI).href;
      script.onload = done;
      script.onerror = function () { failed(new Error(name + ": not loaded")); };
      document.head.appendChild(script);
    });
  }

  // The record's player (player.js) with the module it runs in: the program with the player's
  // calls (NAME_player), which a page loads only when it is first needed, and which the offline
  // file holds in the program's place. loaded: the program's module (loadProgram).
  Senarai.loadPlayer = function (program, loaded) {
    if (document.getElementById("program-wasm")) {
      return Promise.resolve({ factory: loaded.factory, module: loaded.module });
    }
    const code = compileFrom(new URL(program + "_player.wasm", document.baseURI).href, false);
    const scripts = Promise.all([Senarai.makePlayer ? null : loadScript("player.js"),
      loadScript(program + "_player.js")]);
    return Promise.all([code, scripts]).then(function (both) {
      return { factory: SenaraiPlayer, module: both[0] };
    });
  };

  // Says in both languages why the program cannot run, with a button that tries again. A reason
  // of the browser's own is in English.
  Senarai.showFailure = function (reason, retry) {
    const box = document.getElementById("failure");
    const said = box.querySelector(".reason");
    if (reason && reason.indonesian) {
      said.removeAttribute("lang");
      said.replaceChildren(reason.indonesian + " / ", Senarai.english(reason.message));
    } else {
      said.lang = "en";
      said.textContent = String(reason && reason.message || reason);
    }
    box.hidden = false;
    const button = box.querySelector("button");
    button.onclick = function () {
      box.hidden = true;
      retry();
    };
    document.body.dataset.phase = "failed";
  };
})(window.Senarai = window.Senarai || {});
