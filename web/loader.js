// Loads the program onto the page: the download with its progress, then Qt on the canvas.
// Says in words what went wrong where a browser cannot run it.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var progress = document.getElementById('progress');
  var amount = document.getElementById('amount');
  var message = document.getElementById('message');
  var again = document.getElementById('again');
  var screen = document.getElementById('screen');
  // The wasm's own size, which the build writes into the page: a compressing server
  // announces the compressed length, or none.
  var wasmBytes = Number(document.currentScript.dataset.wasmBytes);

  function say(text, offerAgain) {
    progress.hidden = true;
    amount.hidden = true;
    message.textContent = text;
    message.hidden = false;
    again.hidden = !offerAgain;
    cover.hidden = false;
  }
  again.onclick = function () { location.reload(); };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('Этот браузер не умеет запускать WebAssembly, а Пароскопу он нужен. ' +
        'Откройте страницу в свежей версии Chrome, Firefox, Safari или Edge.', false);
    return;
  }
  var probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    say('Этот браузер не даёт рисовать через WebGL, а Пароскопу он нужен. ' +
        'Включите в настройках браузера аппаратное ускорение или откройте страницу в другом браузере.', false);
    return;
  }

  function failedDownload() {
    say('Не удалось загрузить Пароскоп. Проверьте подключение к сети и попробуйте ещё раз.', true);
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

  // The stream's bytes, counted as they pass on to the reader after it.
  function counted(body) {
    var received = 0;
    showReceived(0);
    return body.pipeThrough(new TransformStream({
      transform: function (part, next) {
        received += part.length;
        showReceived(received);
        next.enqueue(part);
      },
    }));
  }

  // WebKit's streaming compiler now and then crashes the page as it compiles (WebKitGTK
  // 2.54: about one load in eight under test, none reading the bytes whole), so WebKit
  // alone, Blink's forebear and every iPhone's engine, reads them whole first; that costs
  // a fraction of a second.
  var streams = typeof WebAssembly.compileStreaming === 'function' &&
      !(/AppleWebKit/.test(navigator.userAgent) && !/Chrome|Chromium/.test(navigator.userAgent));

  // The wasm, compiled while it downloads, through a stream that counts the bytes for the
  // bar. A browser without a streaming compiler, or a server that does not call the file
  // wasm, which those compilers refuse, gets the bytes read whole first. The bytes counted
  // are the decoded ones, as is the wasm's size above.
  function compile() {
    return fetch('paroskop.wasm').then(function (response) {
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

  Promise.all([compile(), loadScript()]).then(function (loaded) {
    var compiled = loaded[0];
    return paroskop_entry({
      qtContainerElements: [screen],
      instantiateWasm: function (imports, done) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          done(instance, compiled);
        }, failedDownload);
        return {};
      },
      onProgramEnd: function () {
        say('Игра окончена: окно результата закрыто. Чтобы сыграть ещё раз, нажмите кнопку.', true);
      },
      onAbort: function () {
        say('Пароскоп неожиданно остановился. Обновите страницу, чтобы начать заново.', true);
      },
    });
  }, failedDownload).then(function (module) {
    if (!module) return;
    cover.hidden = true;
    keepForNextVisit();
    // Qt's hidden text input takes what a phone's keyboard types; a reader has the boxes'
    // own mirrors. Hidden from readers, and named for the moments it has the focus, when
    // a browser shows it to them all the same.
    Array.prototype.forEach.call(document.querySelectorAll('body > input'), function (input) {
      input.setAttribute('aria-hidden', 'true');
      input.setAttribute('aria-label', 'Ввод с клавиатуры');
    });
    var qt = screen.querySelector('#qt-shadow-container');
    if (qt && qt.shadowRoot) {
      nameReaderSwitches(qt.shadowRoot);
      titlesInSans(qt.shadowRoot);
    }
    // Qt drew its windows in this frame's callbacks, which came before this one.
    requestAnimationFrame(function () { performance.mark('paroskop-drawn'); });
  });
})();
