// Runs inside the program's module, before anything else of it. A browser makes a timeout
// that is set from within a timeout, a few levels deep, wait at least 4 ms; Qt sets its
// next timer from within the last one, so a 1 ms tick became a 4 to 5 ms one. Short
// waits here are made of message-channel tasks, which a browser does not stretch, and
// still run one at a time, each to its end, with the page drawn between them. Qt asks for
// whole milliseconds rounded up: a tick due in 0.3 ms asks for 1 ms, and its ticks came
// every 2 ms. A short wait here ends a millisecond early instead; Qt looks at its timers,
// finds the tick not yet due and asks for 0 ms, so the tick comes on time, never before.
//
// Frames: each one Qt draws holds the page while it is drawn and handed to the display;
// where the browser draws in software that can be 10 to 30 ms, and at 60 frames a second
// the ticks got half of the time. Each frame's cost is measured, from its start to the
// page's next task, and frames come here at most as often as keeps drawing to a quarter
// of the page's time, and at least every 50 ms: a GPU's frame of a millisecond or two draws
// at the display's rate, a slow one skips frames, and the ticks in between all show in
// the next one.
var setTimeout, clearTimeout, requestAnimationFrame, cancelAnimationFrame;
(function () {
  var pageSetTimeout = globalThis.setTimeout.bind(globalThis);
  var pageClearTimeout = globalThis.clearTimeout.bind(globalThis);
  var shortest = 4; // the browser's own timeouts are exact enough from here on
  var pending = new Map(); // id -> { due, run }
  var nextId = 1 << 30; // above the browser's own ids, which are small
  var channel = new MessageChannel();
  var posted = false;

  function post() {
    if (!posted) {
      posted = true;
      channel.port2.postMessage(null);
    }
  }

  channel.port1.onmessage = function () {
    posted = false;
    var now = performance.now();
    var dueId = 0, dueAt = Infinity;
    pending.forEach(function (entry, id) {
      if (entry.due <= now && entry.due < dueAt) {
        dueId = id;
        dueAt = entry.due;
      }
    });
    if (dueId) {
      var entry = pending.get(dueId);
      pending.delete(dueId);
      if (pending.size) post();
      entry.run();
    } else if (pending.size) {
      post();
    }
  };

  setTimeout = function (run, delay) {
    delay = Number(delay) || 0;
    if (delay >= shortest) return pageSetTimeout(run, delay);
    var id = nextId++;
    pending.set(id, { due: performance.now() + Math.max(0, delay - 1), run: run });
    post();
    return id;
  };

  clearTimeout = function (id) {
    if (!pending.delete(id)) pageClearTimeout(id);
  };

  var pageFrame = globalThis.requestAnimationFrame.bind(globalThis);
  var pageCancelFrame = globalThis.cancelAnimationFrame.bind(globalThis);
  var longestGap = 50; // ms
  var frameCost = longestGap / 4; // ms, a running mean; taken as slow until measured
  var frameGap = longestGap;
  var lastFrame = -Infinity;
  var frames = new Map(); // id -> the page's request now standing for it
  var nextFrameId = 1;
  var costChannel = new MessageChannel();
  var drawnAt = 0;

  costChannel.port1.onmessage = function () {
    frameCost += (performance.now() - drawnAt - frameCost) / 4;
    frameGap = Math.min(longestGap, 4 * frameCost);
  };

  requestAnimationFrame = function (draw) {
    var id = nextFrameId++;
    function frame(time) {
      if (time - lastFrame < frameGap - 1) {
        frames.set(id, pageFrame(frame));
        return;
      }
      frames.delete(id);
      lastFrame = time;
      drawnAt = performance.now();
      draw(time);
      costChannel.port2.postMessage(null);
    }
    frames.set(id, pageFrame(frame));
    return id;
  };

  cancelAnimationFrame = function (id) {
    if (frames.has(id)) pageCancelFrame(frames.get(id));
    frames.delete(id);
  };
})();
