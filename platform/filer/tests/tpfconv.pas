{ Converts component streams between the binary, the text and the resource form with the
  Free Pascal runtime, an independent implementation of the encoding:
    tpfconv totext <binary in> <text out>
    tpfconv tobinary <text in> <binary out>
    tpfconv toresource <text in> <resource out>
    tpfconv fromresource <resource in> <text out> }
program tpfconv;
{$mode objfpc}{$H+}
uses Classes, SysUtils;
var
  Source, Dest: TFileStream;
begin
  if ParamCount <> 3 then
    Halt(2);
  Source := TFileStream.Create(ParamStr(2), fmOpenRead);
  Dest := TFileStream.Create(ParamStr(3), fmCreate);
  try
    if ParamStr(1) = 'totext' then
      ObjectBinaryToText(Source, Dest)
    else if ParamStr(1) = 'toresource' then
      ObjectTextToResource(Source, Dest)
    else if ParamStr(1) = 'fromresource' then
      ObjectResourceToText(Source, Dest)
    else
      ObjectTextToBinary(Source, Dest);
  finally
    Source.Free;
    Dest.Free;
  end;
end.
