// The program's sleeps (page_sleep in page_link.js) as the page ends them: a sleep for a frame
// once the page has had its turn; a sleep for a key at once when the ring has one, else when
// the page wakes it; a sleep for the report's answer when the page wakes it.
"use strict";
(function (Senarai) {
  const layout = Senarai.pageLayout;

  // An exit ends the program's run time by throwing; that is its end, not a failure.
  function isExit(error) {
    return error === "unwind" || (error !== null && typeof error === "object" &&
      error.name === "ExitStatus");
  }

  // A way to hand the page its turn and come back at once after it: a message is a task of its
  // own, with rendering and input between tasks, and no timer's minimum delay.
  function makeTurnTaker() {
    const channel = new MessageChannel();
    let pending = null;
    channel.port1.onmessage = function () {
      const next = pending;
      pending = null;
      if (next) next();
    };
    return function (callback) {
      pending = callback;
      channel.port2.postMessage(0);
    };
  }

  // keys: the run's key feed (key_ring.js); stats: the run's figures, of which the turns and
  // the key waits are counted here; failed(error): the program failed once woken.
  Senarai.makeSleeps = function (keys, stats, failed) {
    const takeTurn = makeTurnTaker();
    let sleeping = null;  // {what, wakeUp} while the program sleeps

    function resume(wakeUp) {
      try {
        wakeUp();
      } catch (error) {
        if (!isExit(error)) failed(error);
      }
    }

    return {
      // The module's call: `what` is what the sleep waits for; wakeUp resumes the program.
      sleep: function (what, wakeUp) {
        keys.moveWaitingKeysIn();
        if (what === layout.waitFrame) {
          stats.turns += 1;
          takeTurn(function () { keys.moveWaitingKeysIn(); resume(wakeUp); });
          return;
        }
        if (what === layout.waitKey) {
          stats.keyWaits += 1;
          if (keys.programHasKey()) { wakeUp(); return; }
        }
        sleeping = { what: what, wakeUp: wakeUp };
      },
      // Resumes the program if it sleeps for `what`.
      wake: function (what) {
        if (sleeping === null || sleeping.what !== what) return;
        const wakeUp = sleeping.wakeUp;
        sleeping = null;
        resume(wakeUp);
      },
    };
  };
})(window.Senarai = window.Senarai || {});
