// Loads the program onto the page while the page's own drawing of the questionnaire takes
// names and ticks, and hands what was done in it over to the program once it has come.
// Says in words what went wrong where a browser cannot run it.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var progress = document.getElementById('progress');
  var amount = document.getElementById('amount');
  var waiting = document.getElementById('waiting');
  var message = document.getElementById('message');
  var again = document.getElementById('again');
  var screen = document.getElementById('screen');
  var questionnaire = document.getElementById('questionnaire');
  var readerSwitch = document.getElementById('reader');
  // The wasm's own size, which the build writes into the page: a compressing server
  // announces the compressed length, or none.
  var wasmBytes = Number(document.currentScript.dataset.wasmBytes);

  // What the player did on the page's questionnaire that the program takes over besides
  // its boxes: a press of its button, replayed once, and the reader's switch.
  var pressed = '';
  var readerWanted = false;

  // Drawn once its faces have come (the page waits for them to show its text); its faces
  // alone, since the page's load waits for the program too.
  Promise.all(Array.from(document.fonts, function (face) { return face.load(); })).then(function () {
    requestAnimationFrame(function () { performance.mark('questionnaire-drawn'); });
  });
  questionnaire.addEventListener('click', function (event) {
    var button = event.target.closest('button');
    if (!button) return;
    pressed = button.id;
    waiting.textContent = 'Пароскоп ещё загружается — нажатие сработает, как только он будет готов.';
  });
  // The page's name boxes keep to the rule the program's boxes keep (platform/one_line_edit.h),
  // so that what the player sees in one is what the program takes over: what comes in stops
  // at a line break, control characters become blanks, and of what would overflow the
  // box's length, in characters as the player sees them, the end of what comes in is
  // dropped. A phone keyboard's word is fitted once it is no longer being composed.
  var characters = typeof Intl === 'object' && Intl.Segmenter ?
      new Intl.Segmenter('ru', { granularity: 'grapheme' }) : null;
  function characterStarts(text) {
    if (characters) return Array.from(characters.segment(text), function (part) { return part.index; });
    var starts = [], at = 0;
    Array.from(text, function (point) { starts.push(at); at += point.length; });
    return starts;
  }
  // What of `inserted` the box takes in place of its text from `from` to `to`.
  function fitted(box, from, to, inserted) {
    inserted = inserted.split(/[\r\n]/)[0].replace(/[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g, ' ');
    var whole = box.value.slice(0, from) + inserted + box.value.slice(to);
    var starts = characterStarts(whole);
    var maximum = Number(box.dataset.maxLength);
    var excess = maximum ? starts.length - maximum : 0;
    var end = from + inserted.length;
    while (excess > 0 && end > from) {
      end = Math.max(from, starts.filter(function (start) { return start < end; }).pop() || 0);
      --excess;
    }
    return excess > 0 ? '' : whole.slice(from, end);
  }
  // True where all that comes in fits; else what fits is put in its place.
  function fit(box, from, to, coming) {
    var kept = fitted(box, from, to, coming);
    if (kept !== coming) box.setRangeText(kept, from, to, 'end');
    return kept === coming;
  }
  questionnaire.addEventListener('beforeinput', function (event) {
    var box = event.target;
    if (box.type !== 'text' || event.isComposing || !/^insert/.test(event.inputType)) return;
    var coming = event.data !== null ? event.data :
                 event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
    if (!fit(box, box.selectionStart, box.selectionEnd, coming)) event.preventDefault();
  });
  questionnaire.addEventListener('compositionend', function (event) {
    var box = event.target, end = box.selectionEnd;
    if (box.type !== 'text') return;
    var from = Math.max(0, end - event.data.length);
    fit(box, from, end, box.value.slice(from, end));
  });
  readerSwitch.addEventListener('click', function () {
    readerWanted = true;
    readerSwitch.setAttribute('aria-pressed', 'true');
  });

  // Where the program cannot come, the questionnaire takes nothing more that would lead
  // nowhere, and the page says why.
  function stop(text, offerAgain) {
    questionnaire.inert = true;
    readerSwitch.hidden = true;
    cover.classList.add('stopped');
    message.setAttribute('role', 'alert');  // said at once to a reader in the questionnaire
    say(text, offerAgain);
  }

  // The whole page's word, once the program has ended or stopped.
  function say(text, offerAgain) {
    progress.hidden = true;
    amount.hidden = true;
    waiting.hidden = true;
    message.textContent = text;
    message.hidden = false;
    again.hidden = !offerAgain;
    cover.hidden = false;
  }
  again.onclick = function () { location.reload(); };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    stop('Этот браузер не умеет запускать WebAssembly, а Пароскопу он нужен. ' +
         'Откройте страницу в свежей версии Chrome, Firefox, Safari или Edge.', false);
    return;
  }
  var probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    stop('Этот браузер не даёт рисовать через WebGL, а Пароскопу он нужен. ' +
         'Включите в настройках браузера аппаратное ускорение или откройте страницу в другом браузере.', false);
    return;
  }

  function failedDownload() {
    stop('Не удалось загрузить Пароскоп. Проверьте подключение к сети и попробуйте ещё раз.', true);
  }

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1).replace('.', ',');
  }

  // The bar, and beside it how much of how much has come: on a slow network a bare bar
  // looks stuck.
  function showReceived(received) {
    progress.value = Math.min(1, received / wasmBytes);
    amount.textContent = megabytes(Math.min(received, wasmBytes)) + ' из ' +
                         megabytes(wasmBytes) + ' МБ';
  }

  // The stream's bytes, counted as they pass on to the reader after it. Once all have come
  // the line goes, before the program takes the page over.
  function counted(body) {
    var received = 0;
    showReceived(0);
    return body.pipeThrough(new TransformStream({
      transform: function (part, next) {
        received += part.length;
        showReceived(received);
        next.enqueue(part);
      },
      flush: function () {
        progress.hidden = true;
        amount.hidden = true;
      },
    }));
  }

  // WebKit, Blink's forebear and every iPhone's engine.
  var webkit = /AppleWebKit/.test(navigator.userAgent) && !/Chrome|Chromium/.test(navigator.userAgent);

  // WebKit's streaming compiler now and then crashes the page as it compiles (WebKitGTK
  // 2.54: about one load in eight under test, none reading the bytes whole), so WebKit
  // reads them whole first; that costs a fraction of a second.
  var streams = typeof WebAssembly.compileStreaming === 'function' && !webkit;

  // WebKitGTK (2.54) compiles two shaders of its GPU canvas at a process's first
  // putImageData, which Qt calls to draw its windows. While the program starts, WebKit's
  // garbage collector stops the page's thread thousands of times with a signal whose handler
  // leaves errno set; the shader compiler reads errno after each number, and so now and then
  // fails on a plain 255 and ends the page (one load in twenty on a busy machine). Put here,
  // before the program loads, that first putImageData meets an idle collector, and the
  // process keeps the shaders. On a much smaller canvas WebKit would not use the GPU.
  function compileCanvasShaders() {
    var canvas = document.createElement('canvas');
    canvas.width = canvas.height = 256;
    var context = canvas.getContext('2d');
    if (context) context.putImageData(context.createImageData(1, 1), 0, 0);
  }
  if (webkit) compileCanvasShaders();

  // The wasm, compiled while it downloads, through a stream that counts the bytes for the
  // bar. A browser without a streaming compiler, or a server that does not call the file
  // wasm, which those compilers refuse, gets the bytes read whole first. The bytes counted
  // are the decoded ones, as is the wasm's size above.
  function compile() {
    return paroskopWasm.then(function (response) {  // asked for by the page as it ends
      if (!response.ok) throw new Error(response.status);
      if (!response.body || typeof TransformStream !== 'function')
        return response.arrayBuffer().then(WebAssembly.compile);
      var wasm = new Response(counted(response.body), { headers: { 'Content-Type': 'application/wasm' } });
      var type = response.headers.get('Content-Type') || '';
      if (!streams || !/^application\/wasm\b/.test(type))
        return wasm.arrayBuffer().then(WebAssembly.compile);
      return WebAssembly.compileStreaming(wasm);
    });
  }

  function loadScript() {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = 'paroskop.js';
      script.onload = resolve;
      script.onerror = reject;
      document.body.appendChild(script);
    });
  }

  // Qt mirrors the controls for screen readers once a hidden switch of its own is pressed,
  // one in each window, named in English, in the shadow root Qt draws into. Each is named
  // in Russian and put first, so that a reader finds it before anything else; once one is
  // pressed, Qt adds no more.
  function nameReaderSwitches(qt) {
    var first = qt.querySelector('.qt-screen');  // an element: Qt removes a switch from its parent
    function name() {
      var switches = qt.querySelectorAll('button.hidden-visually-read-by-screen-reader');
      Array.prototype.forEach.call(switches, function (button) {
        if (button.parentNode === first) return;
        button.textContent = 'Включить чтение с экрана';
        button.addEventListener('click', function () { watch.disconnect(); });
        first.insertBefore(button, first.firstChild);
      });
    }
    var watch = new MutationObserver(name);
    name();
    watch.observe(qt, { childList: true, subtree: true });
  }

  // Qt sets its title bars in a face only Macs have; elsewhere a browser would fall back to
  // its serif one, where a window's title is set in the system's sans.
  function titlesInSans(qt) {
    var style = document.createElement('style');
    style.textContent = ".title-bar .window-name { font-family: 'Lucida Grande', system-ui, sans-serif; }";
    qt.appendChild(style);
  }

  // Qt's hidden text input takes what a phone's keyboard types; a reader has the boxes'
  // own mirrors. Hidden from readers, and named for the moments it has the focus, when
  // a browser shows it to them all the same.
  function keyboardInput() {
    var input = document.querySelector('body > input');
    if (input) {
      input.setAttribute('aria-hidden', 'true');
      input.setAttribute('aria-label', 'Ввод с клавиатуры');
    }
  }

  // The page's files kept for the next visit and for one with no network (service-worker.js).
  // A new build's worker fills a cache of its own and waits while this page, of the build
  // before, loads; once the page has all it loads, the new worker may take over, and the next
  // visit is of the new build.
  function keepForNextVisit() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register('service-worker.js').then(function (registration) {
      function handOver() {
        if (registration.waiting) registration.waiting.postMessage('take-over');
      }
      function watch(worker) {
        if (worker) worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') handOver();
        });
      }
      handOver();
      watch(registration.installing);
      registration.addEventListener('updatefound', function () { watch(registration.installing); });
    }, function () {});  // a browser that keeps no workers here loads the page anew each time
  }

  // The control of the page's questionnaire that an element of it belongs to, by the name
  // the program knows it by, and the name a reader knows it by.
  function controlOf(element) {
    return element.closest('[id]');
  }
  function spokenName(element) {
    return element.getAttribute('aria-label') || element.textContent;
  }

  // What the page's focus was on, as a reader hears it; where it was on none of the
  // questionnaire's controls, the one the program gives the focus first.
  var focusedName = '';

  // What was done on the page's questionnaire that the program takes over: the boxes' texts
  // and ticks, the focus with a box's cursor and selection, and the button pressed meanwhile.
  // Taken in the task that starts the program, before the program's start moves the page's
  // focus, and so that no key falls between; from here on the questionnaire takes nothing.
  function takeState() {
    var focused = questionnaire.contains(document.activeElement) ? document.activeElement : null;
    var state = { controls: [], focus: '', keyboard: false, anchor: 0, cursor: 0, pressed: pressed };
    focusedName = spokenName(focused || questionnaire.querySelector('[autofocus]'));
    if (focused) {
      state.focus = controlOf(focused).id;
      state.keyboard = focused.matches(':focus-visible');
      if (focused.type === 'text') {
        var backward = focused.selectionDirection === 'backward';
        state.anchor = backward ? focused.selectionEnd : focused.selectionStart;
        state.cursor = backward ? focused.selectionStart : focused.selectionEnd;
      }
      // A word a phone's keyboard is still composing is committed as the focus leaves it.
      focused.blur();
    }
    Array.prototype.forEach.call(questionnaire.querySelectorAll('input'), function (input) {
      state.controls.push({ name: controlOf(input).id,
                            value: input.type === 'checkbox' ? input.checked : input.value });
    });
    questionnaire.inert = true;
    return state;
  }
  var taken = null;

  // The program's mirror element of the control the page's focus was on.
  function mirrorOf(qt, name) {
    var mirrored = qt.querySelectorAll('.qt-window-a11y-container input, .qt-window-a11y-container button');
    return Array.prototype.find.call(mirrored, function (element) { return spokenName(element) === name; });
  }

  // Called by the program once it has taken the page's questionnaire over: the keys go to
  // the program from here, and its canvas takes the drawing's place once the program has
  // drawn on it; where a reader pressed the page's switch, the program's mirror is turned
  // on then, and the reader goes on from the control it was on.
  function handedOver() {
    var qt = screen.querySelector('#qt-shadow-container').shadowRoot;
    nameReaderSwitches(qt);
    titlesInSans(qt);
    keyboardInput();
    var canvas = qt.querySelector('.qt-window canvas');
    var drawing = canvas.getContext('2d');
    requestAnimationFrame(function swap() {
      if (drawing && !drawing.getImageData(0, 0, 1, 1).data[3]) {
        requestAnimationFrame(swap);
        return;
      }
      screen.classList.remove('coming');
      screen.removeAttribute('aria-hidden');
      questionnaire.remove();
      readerSwitch.remove();
      cover.hidden = true;
      cover.classList.remove('foot');
      if (readerWanted) {
        qt.querySelector('button.hidden-visually-read-by-screen-reader').click();
        var mirror = focusedName && mirrorOf(qt, focusedName);
        if (mirror) mirror.focus();
      }
      performance.mark('paroskop-drawn');
    });
  }

  Promise.all([compile(), loadScript()]).then(function (loaded) {
    var compiled = loaded[0];
    return paroskop_entry({
      qtContainerElements: [screen],
      instantiateWasm: function (imports, done) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          taken = takeState();
          done(instance, compiled);  // runs the program's start, in this task
        }, failedDownload);
        return {};
      },
      // Asked for by the program as its first window opens, and told once it has taken it.
      handOver: function () { return taken; },
      handedOver: handedOver,
      onProgramEnd: function () {
        say('Игра окончена: окно результата закрыто. Чтобы сыграть ещё раз, нажмите кнопку.', true);
      },
      onAbort: function () {
        (questionnaire.isConnected ? stop : say)(
            'Пароскоп неожиданно остановился. Обновите страницу, чтобы начать заново.', true);
      },
    });
  }, failedDownload).then(function (module) {
    if (module) keepForNextVisit();
  });
})();
