// The core carries its WebAssembly inside its script as base64 text, so that
// a page opened from disk loads it too. Left to itself the script reads that
// text back through fetch(), whose answer waits behind the page's own
// parsing and layout; read here at once, the WebAssembly compiles on the
// browser's other threads while the page is laid out. The browser's own
// base64 reader, where it has one, is many times quicker than the script's.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  var bytes = typeof Uint8Array.fromBase64 === 'function'
    ? Uint8Array.fromBase64(wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1))
    : tryParseAsDataURI(wasmBinaryFile);
  WebAssembly.instantiate(bytes, imports).then(function (result) {
    receiveInstance(result.instance, result.module);
  }, readyPromiseReject);
  return {};  // the exports come later, through receiveInstance
};
