// The program's sleeps (page_sleep in page_link.js) as the page ends them: a sleep for a frame
// once the page has had its turn; a sleep for a key at once when the ring has one or a pasted key
// can go in, else when the page wakes it; a sleep for the report's answer when the page wakes it.
"use strict";
(function (Senarai) {
  const layout = Senarai.pageLayout;
  // How long a paste is fed before the page has its turn: a frame.
  const kFrameMs = 16;

  // An exit ends the program's run time by throwing; that is its end, not a failure.
  function isExit(error) {
    return error === "unwind" || (error !== null && typeof error === "object" &&
      error.name === "ExitStatus");
  }

  // A way to hand the page its turn and come back at once after it: a message is a task of its
  // own, with rendering and input between tasks, and no timer's minimum delay. Closed at the
  // run's end, since an open port with a listener outlives the run.
  function makeTurnTaker() {
    const channel = new MessageChannel();
    let pending = null;
    channel.port1.onmessage = function () {
      const next = pending;
      pending = null;
      if (next) next();
    };
    return {
      take: function (callback) {
        pending = callback;
        channel.port2.postMessage(0);
      },
      close: function () {
        pending = null;
        channel.port1.onmessage = null;
        channel.port1.close();
        channel.port2.close();
      },
    };
  }

  // keys: the run's key feed (key_ring.js); stats: the run's figures, of which the turns and
  // the key waits are counted here; failed(error): the program failed once woken.
  Senarai.makeSleeps = function (keys, stats, failed) {
    const turns = makeTurnTaker();
    let sleeping = null;  // {what, wakeUp} while the program sleeps
    let lastTurn = performance.now();  // when the page last had its turn

    function resume(wakeUp) {
      lastTurn = performance.now();
      try {
        wakeUp();
      } catch (error) {
        if (!isExit(error)) failed(error);
      }
    }

    function takeTurn(then) {
      stats.turns += 1;
      turns.take(function () {
        keys.moveWaitingKeysIn();
        then();
      });
    }

    return {
      // The module's call: `what` is what the sleep waits for; wakeUp resumes the program.
      sleep: function (what, wakeUp) {
        keys.moveWaitingKeysIn();
        if (what === layout.waitFrame) {
          takeTurn(function () { resume(wakeUp); });
          return;
        }
        if (what === layout.waitKey) {
          stats.keyWaits += 1;
          if (keys.programHasKey()) {
            // A paste read at the program's pace still lets the page paint and hear Ctrl+C
            // once a frame.
            if (keys.pasting() && performance.now() - lastTurn >= kFrameMs) {
              takeTurn(function () { resume(wakeUp); });
              return;
            }
            wakeUp();
            return;
          }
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
      // The run has ended: nothing of it is to be woken again.
      close: function () {
        sleeping = null;
        turns.close();
      },
    };
  };
})(window.Senarai = window.Senarai || {});
